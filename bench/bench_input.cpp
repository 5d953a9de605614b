// One frame of pointer-event processing with 200 hit targets: a finger pressing, dragging and
// lifting over a room of 200 colliders (physics stepped in the same frame), and over an
// interface of 200 buttons.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/input/EventInterfaces.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/Input.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/input/StandaloneInputModule.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// A room object that takes taps and drags, as the game's items and draggable parts do.
class BenchTarget : public Behaviour,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler,
                    public IDragHandler {
    KH_COMPONENT(BenchTarget, Behaviour)
public:
    long events = 0;
    void OnPointerDown(PointerEventData&) override { ++events; }
    void OnPointerUp(PointerEventData&) override { ++events; }
    void OnPointerClick(PointerEventData&) override { ++events; }
    void OnDrag(PointerEventData&) override { ++events; }
};
KH_REGISTER(BenchTarget) {}

constexpr int TARGETS = 200;  // a 10 x 20 grid
constexpr int COLUMNS = 10;

// The rig both benchmarks share: camera, event system and a scripted finger. A derived scene adds
// the targets and tells where each one is on the screen.
struct BenchScene {
    Scene scene;
    // Bound to the scene's own input system, so `scene` has to be declared first.
    Input& input = scene.System<Input>();
    Camera* camera = nullptr;

    BenchScene() {
        // The same length as the `Tick` in `Frame`, so physics keeps pace with the frames instead
        // of being stepped on only some of them.
        scene.time().SetFixedStep(1.0f / 60.0f);
        input.SetTouchSupported(true);
        GameObject* cam = scene.CreateObject("Main Camera");
        cam->tag = Camera::MAIN_CAMERA_TAG;
        cam->transform()->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->SetPixelSize(720, 1280);
        GameObject* events = scene.CreateObject("EventSystem");
        events->AddComponent<StandaloneInputModule>();
        // Both raycasters are present in either scene, so each benchmark also carries the cost of
        // the one that finds nothing of its own to hit.
        events->AddComponent<GraphicRaycaster>();
        events->AddComponent<Physics2DRaycaster>();
    }

    // A finger cycle over the grid: press on a target, drag it over four frames, lift it.
    void Frame(long i) {
        // Six frames make one cycle on one target. Frame 13 is cycle 2, phase 1: the first move on
        // target 2. After 1200 frames the finger is back at target 0.
        const long cycle = i / 6;
        const int target = static_cast<int>(cycle % TARGETS);
        const Vec2 at = ScreenOf(target);
        switch (i % 6) {
            case 0:
                input.TouchBegan(0, at);
                break;
            case 5:
                input.TouchEnded(0, at);
                break;
            default:
                // Phases 1 to 4 move the finger 8, 16, 24 and 32 pixels to the right of the press;
                // phase 5 lifts it back at the starting point.
                input.TouchMoved(0, {at.x + static_cast<float>(i % 6) * 8, at.y});
                break;
        }
        scene.Tick(1.0f / 60.0f);
    }
    // Called from `Frame` and not from the constructor, where the derived scene would not exist
    // yet.
    virtual Vec2 ScreenOf(int target) const = 0;
    virtual ~BenchScene() = default;
};

struct RoomScene : BenchScene {
    RoomScene() {
        GameObject* room = scene.CreateObject("Room");
        for (int i = 0; i < TARGETS; ++i) {
            GameObject* o = scene.CreateObject("Thing" + std::to_string(i), room->transform());
            o->transform()->SetPosition(Position(i));
            o->AddComponent<BoxCollider2D>()->size = {0.3f, 0.3f};
            // Spreads the things over sorting orders 0, 1 and 2, so hits do not all share one
            // order.
            o->AddComponent<SpriteRenderer>()->sortingOrder = i % 3;
            o->AddComponent<BenchTarget>();
        }
    }
    // Used both to place a thing and to aim at it, so the two cannot drift apart. Thing 37 is in
    // column 7, row 3, at (1.25, -2.66). The steps of 0.5 and 0.38 exceed the collider size of
    // 0.3, so neighbours do not overlap.
    static Vec3 Position(int i) {
        return {-2.25f + static_cast<float>(i % COLUMNS) * 0.5f,
                -3.8f + static_cast<float>(i / COLUMNS) * 0.38f, 0};
    }
    Vec2 ScreenOf(int target) const override {
        return camera->WorldToScreenPoint(Position(target)).xy();
    }
};

struct MenuScene : BenchScene {
    // Not owned: the scene owns the components. The index is the target number that `ScreenOf`
    // receives.
    std::vector<RectTransform*> cells;
    MenuScene() {
        GameObject* ui = scene.CreateObject("Interface");
        ui->AddComponent<RectTransform>();
        ui->AddComponent<Canvas>();
        for (int i = 0; i < TARGETS; ++i) {
            GameObject* o = scene.CreateObject("Level" + std::to_string(i), ui->transform());
            auto* rt = o->AddComponent<RectTransform>();
            rt->SetSizeDelta({40, 30});
            // Steps of 50 by 38 around cells of 40 by 30 leave gaps of 10 and 8 units, so one
            // button never covers another.
            rt->SetAnchoredPosition({-225.0f + static_cast<float>(i % COLUMNS) * 50,
                                     -380.0f + static_cast<float>(i / COLUMNS) * 38});
            o->AddComponent<Image>();
            o->AddComponent<Button>();
            cells.push_back(rt);
        }
    }
    Vec2 ScreenOf(int target) const override {
        const RectTransform* rt = cells[static_cast<size_t>(target)];
        return camera->WorldToScreenPoint(rt->transform()->position()).xy();
    }
};

template <class S>
void PointerFrame(benchmark::State& state) {
    S s;
    long i = 0;
    // Two whole cycles before timing starts keep first-use costs out of the result, and the
    // measured run begins with a fresh press, on target 2. `i` carries on across both loops so
    // that no press or lift is skipped.
    for (int warm = 0; warm < 12; ++warm) s.Frame(i++);
    for (auto _ : state) s.Frame(i++);
    // One item is one frame, so the reported rate is frames per second, not finger cycles.
    state.SetItemsProcessed(state.iterations());
}

void PointerFrameOverColliders(benchmark::State& state) {
    PointerFrame<RoomScene>(state);
}
void PointerFrameOverButtons(benchmark::State& state) {
    PointerFrame<MenuScene>(state);
}

}  // namespace

BENCHMARK(PointerFrameOverColliders)->Unit(benchmark::kMicrosecond);
BENCHMARK(PointerFrameOverButtons)->Unit(benchmark::kMicrosecond);
