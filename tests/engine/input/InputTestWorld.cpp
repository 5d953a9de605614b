/*
 * Builds the small scene that pointer tests run against and logs what its objects receive. Tests
 * feed input and run a frame; the input module turns the raycaster's box hits into handler calls,
 * and the recorder components append those calls to one shared journal. Taking the journal empties
 * it, so a test checks only what happened since the last take.
 */
#include "InputTestWorld.h"

#include <string>

#include "engine/core/Reflection.h"

namespace input_test {

KH_REGISTER(ScreenBox) {}
KH_REGISTER(BoxRaycaster) {}
KH_REGISTER(RecEnter) {}
KH_REGISTER(RecExit) {}
KH_REGISTER(RecDown) {}
KH_REGISTER(RecUp) {}
KH_REGISTER(RecClick) {}
KH_REGISTER(RecInitDrag) {}
KH_REGISTER(RecBeginDrag) {}
KH_REGISTER(RecDrag) {}
KH_REGISTER(RecEndDrag) {}
KH_REGISTER(RecDrop) {}
KH_REGISTER(RecScroll) {}
KH_REGISTER(RecSelect) {}
KH_REGISTER(RecDeselect) {}
KH_REGISTER(RecMove) {}
KH_REGISTER(RecSubmit) {}
KH_REGISTER(RecCancel) {}

void Record(Component& c, const char* label, BaseEventData& data) {
    std::string entry = c.gameObject()->name + "." + label;
    // Only Click carries the tap count, giving "C.Click(2)" for a second tap; other labels stay
    // bare even when their data is a pointer event.
    if (auto* p = dynamic_cast<PointerEventData*>(&data); p && std::string(label) == "Click")
        entry += "(" + std::to_string(p->clickCount) + ")";
    journal.push_back(entry);
}

void BoxRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& out) {
    // Counts hits, not boxes: skipped boxes leave no gap in the indices.
    int index = 0;
    for (ScreenBox* box : scene().FindObjectsOfType<ScreenBox>()) {
        if (!box->isActiveAndEnabled()) continue;
        const Vec2 p = data.position;
        // Edges count as inside: a box from 10 to 50 is hit at exactly 10 and at 50.
        if (p.x < box->min.x || p.y < box->min.y || p.x > box->max.x || p.y > box->max.y) continue;
        RaycastResult r;
        r.gameObject = box->gameObject();
        r.module = this;
        r.sortingOrder = box->order;
        r.index = static_cast<float>(index++);
        r.screenPosition = p;
        // Overlapping boxes are all reported, unsorted; order and index go along for ranking them.
        out.push_back(r);
    }
}

void AddHandlers(GameObject* o, const std::string& letters) {
    for (char c : letters) {
        switch (c) {
            case 'E':
                o->AddComponent<RecEnter>();
                break;
            case 'X':
                o->AddComponent<RecExit>();
                break;
            case 'D':
                o->AddComponent<RecDown>();
                break;
            case 'U':
                o->AddComponent<RecUp>();
                break;
            case 'C':
                o->AddComponent<RecClick>();
                break;
            case 'I':
                o->AddComponent<RecInitDrag>();
                break;
            case 'B':
                o->AddComponent<RecBeginDrag>();
                break;
            case 'G':
                o->AddComponent<RecDrag>();
                break;
            case 'N':
                o->AddComponent<RecEndDrag>();
                break;
            case 'R':
                o->AddComponent<RecDrop>();
                break;
            case 'S':
                o->AddComponent<RecSelect>();
                o->AddComponent<RecDeselect>();
                break;
            // Unknown letters are ignored silently. Scroll, move, submit and cancel have no
            // letter, so a test adds those recorders itself.
            default:
                break;
        }
    }
}

// Initializers follow the member order in the struct: the scene must exist before its systems, and
// systemObject before the components put on it.
InputWorld::InputWorld()
    : input(scene.System<Input>()),
      events(scene.System<EventSystem>()),
      systemObject(scene.CreateObject("EventSystem")),
      raycaster(systemObject->AddComponent<BoxRaycaster>()),
      module(systemObject->AddComponent<StandaloneInputModule>()) {
    scene.time().SetFixedStep(1.0f / 60.0f);
    input.SetTouchSupported(true);
    input.MouseMove({-100, -100});  // off every box
    // The journal is global, so entries left by an earlier test would otherwise show up in this
    // one.
    journal.clear();
}

GameObject* InputWorld::Box(const std::string& name, Vec2 min, Vec2 max, GameObject* parent,
                            int order, const std::string& handlers) {
    // The parent only sets the ancestry. Box corners are screen pixels and do not shift with it.
    GameObject* o = scene.CreateObject(name, parent ? parent->transform() : nullptr);
    auto* box = o->AddComponent<ScreenBox>();
    box->min = min;
    box->max = max;
    box->order = order;
    AddHandlers(o, handlers);
    return o;
}

void InputWorld::Frame(int count) {
    // A count of zero or less runs no frame.
    for (int i = 0; i < count; ++i) scene.Tick(1.0f / 60.0f);
}

void InputWorld::Press(Vec2 p, int finger) {
    input.TouchBegan(finger, p);
    Frame();
}
void InputWorld::MoveTo(Vec2 p, int finger) {
    input.TouchMoved(finger, p);
    Frame();
}
void InputWorld::Release(Vec2 p, int finger) {
    input.TouchEnded(finger, p);
    Frame();
}

std::vector<std::string> TakeJournal() {
    auto j = std::move(journal);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    journal.clear();
    return j;
}

}  // namespace input_test
