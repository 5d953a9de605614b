/*
 * Builds a small playable scene whose objects turn pointer events into entries in a preferences
 * store. Touches fed in by the host pass through the input module and the camera's raycaster to
 * whichever box collider lies under them, and the behaviour on that object handles the click,
 * press or drag. The behaviours reach the store through one file-wide pointer, which the
 * constructor sets before it creates any object and the destructor clears. The constructor also
 * links the behaviours to what they act on: the lamp to its light, the buttons to each other, the
 * key to the door and its sound.
 */
#include "SampleRoom.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/input/EventInterfaces.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/input/StandaloneInputModule.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"

using namespace engine;

namespace sample_room {

namespace {
PrefsStore* activeStore = nullptr;  // the store of the room being played; one room at a time
// Dereferences without a check, so the handlers below may run only while a SampleRoom exists.
PrefsStore& Store() {
    return *activeStore;
}

// Each tap switches the light.
class SampleLamp : public Behaviour, public IPointerClickHandler {
    KH_COMPONENT(SampleLamp, Behaviour)
public:
    Ref<GameObject> light;
    void OnPointerClick(PointerEventData&) override {
        // Flips the light's own flag, so the first tap turns it on, since the room starts with it
        // inactive. The tap is counted below even when no light is set.
        if (light) light->SetActive(!light->activeSelf());
        Store().SetInt("LAMP_TAPS", Store().GetInt("LAMP_TAPS") + 1);
    }
};
KH_REGISTER(SampleLamp) {
    type.Field("light", &SampleLamp::light);
}

class SampleCell : public Behaviour, public IPointerClickHandler {
    KH_COMPONENT(SampleCell, Behaviour)
public:
    int id = 0;
    void OnPointerClick(PointerEventData&) override { Store().SetInt("LAST_CELL", id); }
};
KH_REGISTER(SampleCell) {
    // Registered fields can be used by script selectors, so a cell can be picked as
    // SampleCell[id=1].
    type.Field("id", &SampleCell::id);
}

// Both buttons down at once opens the cupboard.
class SampleButton : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    KH_COMPONENT(SampleButton, Behaviour)
public:
    bool held = false;
    Ref<SampleButton> other;
    void OnPointerDown(PointerEventData&) override {
        // Whichever button goes down second finds the first one held: pressing A writes nothing,
        // pressing B while A is down writes BOTH_HELD. Releasing a button does not take that entry
        // back.
        held = true;
        if (other && other->held) Store().SetInt("BOTH_HELD", 1);
    }
    void OnPointerUp(PointerEventData&) override { held = false; }
};
KH_REGISTER(SampleButton) {
    type.Field("held", &SampleButton::held);
}

// Follows the finger; dropped near the door it opens it.
class SampleKey : public Behaviour,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
    KH_COMPONENT(SampleKey, Behaviour)
public:
    Ref<GameObject> door;
    Ref<GameObject> doorOpen;
    Ref<AudioSource> sound;
    void OnBeginDrag(PointerEventData&) override { Store().SetInt("KEY_DRAGGED", 1); }
    void OnDrag(PointerEventData& e) override {
        // The depth of 10 is the distance from the camera at z = -10 to the plane z = 0 in which
        // the room lies.
        const Vec3 w = Camera::main(scene())->ScreenToWorldPoint({e.position.x, e.position.y, 10});
        transform()->SetPosition({w.x, w.y, 0});
    }
    void OnEndDrag(PointerEventData&) override {
        GameObject* d = door.get();
        GameObject* open = doorOpen.get();
        if (!d || !open) return;
        // Measured from centre to centre, not against the door's shape. A key dropped at (1.2,
        // -2.4) is 0.4 away and opens the door; at (1.2, -2.2) it is 0.6 away and does not,
        // although that point is still on the door's 1 by 1.5 box.
        if (Vec2::Distance(transform()->position().xy(), d->transform()->position().xy()) < 0.5f) {
            open->SetActive(true);
            if (sound) sound->Play();
            Store().SetInt("DOOR_OPEN", 1);
        }
    }
};
KH_REGISTER(SampleKey) {}

GameObject* Box(Scene& scene, const char* name, Transform* parent, Vec2 at,
                Vec2 size = {0.8f, 0.8f}) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform()->SetPosition({at.x, at.y, 0});
    o->AddComponent<BoxCollider2D>()->size = size;
    return o;
}
}  // namespace

SampleRoom::SampleRoom(const std::filesystem::path& storeDirectory) {
    // Deletes the whole directory, so that entries from an earlier run cannot satisfy a check; it
    // must not hold anything worth keeping.
    std::filesystem::remove_all(storeDirectory);
    std::filesystem::create_directories(storeDirectory);
    store = PrefsStore::Open(storeDirectory);
    activeStore = store.get();
    host.SetStore(store.get());
    // Game time advances by the same step each frame whatever the speed of the machine, which
    // keeps times in messages repeatable: four frames are 4/60, printed as 0.07 s.
    scene.time().SetFixedStep(1.0f / 60.0f);

    GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = Camera::MAIN_CAMERA_TAG;
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetPixelSize(720, 1280);
    cam->AddComponent<Physics2DRaycaster>();
    scene.System<EventSystem>();
    scene.CreateObject("EventSystem")->AddComponent<StandaloneInputModule>();

    GameObject* room = scene.CreateObject("Room");
    scene.CreateObject("Hint", room->transform())->AddComponent<TextLabel>()->text = "Tap the lamp";

    GameObject* light = scene.CreateObject("Light", room->transform());
    light->SetActive(false);
    Box(scene, "Lamp", room->transform(), {-1.5f, 2.5f})->AddComponent<SampleLamp>()->light = light;

    // The cells are centred at x = -1, 0 and 1 and are 0.8 wide, so a gap of 0.2 keeps neighbours
    // from sharing a touch.
    for (int i = 0; i < 3; ++i)
        Box(scene, ("Cell" + std::to_string(i)).c_str(), room->transform(),
            {-1.0f + static_cast<float>(i), 1.0f})
            ->AddComponent<SampleCell>()
            ->id = i;

    auto* a = Box(scene, "ButtonA", room->transform(), {-1.5f, -1})->AddComponent<SampleButton>();
    auto* b = Box(scene, "ButtonB", room->transform(), {1.5f, -1})->AddComponent<SampleButton>();
    // Each button refers to the other, so the links can only be made once both exist.
    a->other = b;
    b->other = a;

    GameObject* door = Box(scene, "Door", room->transform(), {1.2f, -2.8f}, {1, 1.5f});
    GameObject* open = scene.CreateObject("Open", door->transform());
    open->SetActive(false);
    auto* sound = door->AddComponent<AudioSource>();
    sound->SetClip(std::make_shared<AudioClip>("Sounds/OpenDoor.wav", 48000, 1, 48000));
    // The key sits in front of the door's collider so drags start on it.
    auto* key = Box(scene, "Key", room->transform(), {-1.2f, -2.8f}, {0.5f, 0.5f})
                    ->AddComponent<SampleKey>();
    key->door = door;
    key->doorOpen = open;
    key->sound = sound;
}

SampleRoom::~SampleRoom() {
    // The destructor body runs before the members are destroyed, so the store is still open here.
    store->Save();
    // A room built later would have put its own store in the pointer; that one must be left in
    // place.
    if (activeStore == store.get()) activeStore = nullptr;
}

}  // namespace sample_room
