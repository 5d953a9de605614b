// Test scene for the pointer-event system: screen-space boxes hit-tested by a small raycaster,
// handler components that write what they receive into a journal, and a frame driver.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/input/BaseRaycaster.h"
#include "engine/input/EventInterfaces.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/StandaloneInputModule.h"

namespace input_test {

using namespace engine;

// Every handler call in order: "Object.Event".
inline std::vector<std::string> journal;

// A rectangle of the screen (pixels) that an object occupies; higher order is on top.
class ScreenBox : public Behaviour {
    KH_COMPONENT(ScreenBox, Behaviour)
public:
    Vec2 min, max;
    int order = 0;
};

// Hits every enabled ScreenBox under the pointer.
class BoxRaycaster : public BaseRaycaster {
    KH_COMPONENT(BoxRaycaster, BaseRaycaster)
public:
    int priority = 0;
    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& out) override;
    int sortOrderPriority() const override { return priority; }
};

// One handler component per event kind, so a test gives an object exactly the handlers it needs.
#define INPUT_TEST_RECORDER(Class, Iface, Method, Data, Label)     \
    class Class : public Behaviour, public Iface {                 \
        KH_COMPONENT(Class, Behaviour)                             \
    public:                                                        \
        void Method(Data& d) override { Record(*this, Label, d); } \
    };

void Record(Component& c, const char* label, BaseEventData& data);

INPUT_TEST_RECORDER(RecEnter, IPointerEnterHandler, OnPointerEnter, PointerEventData, "Enter")
INPUT_TEST_RECORDER(RecExit, IPointerExitHandler, OnPointerExit, PointerEventData, "Exit")
INPUT_TEST_RECORDER(RecDown, IPointerDownHandler, OnPointerDown, PointerEventData, "Down")
INPUT_TEST_RECORDER(RecUp, IPointerUpHandler, OnPointerUp, PointerEventData, "Up")
INPUT_TEST_RECORDER(RecClick, IPointerClickHandler, OnPointerClick, PointerEventData, "Click")
INPUT_TEST_RECORDER(RecInitDrag, IInitializePotentialDragHandler, OnInitializePotentialDrag,
                    PointerEventData, "InitDrag")
INPUT_TEST_RECORDER(RecBeginDrag, IBeginDragHandler, OnBeginDrag, PointerEventData, "BeginDrag")
INPUT_TEST_RECORDER(RecDrag, IDragHandler, OnDrag, PointerEventData, "Drag")
INPUT_TEST_RECORDER(RecEndDrag, IEndDragHandler, OnEndDrag, PointerEventData, "EndDrag")
INPUT_TEST_RECORDER(RecDrop, IDropHandler, OnDrop, PointerEventData, "Drop")
INPUT_TEST_RECORDER(RecScroll, IScrollHandler, OnScroll, PointerEventData, "Scroll")
INPUT_TEST_RECORDER(RecSelect, ISelectHandler, OnSelect, BaseEventData, "Select")
INPUT_TEST_RECORDER(RecDeselect, IDeselectHandler, OnDeselect, BaseEventData, "Deselect")
INPUT_TEST_RECORDER(RecMove, IMoveHandler, OnMove, AxisEventData, "Move")
INPUT_TEST_RECORDER(RecSubmit, ISubmitHandler, OnSubmit, BaseEventData, "Submit")
INPUT_TEST_RECORDER(RecCancel, ICancelHandler, OnCancel, BaseEventData, "Cancel")

// Adds handlers by letters: E enter, X exit, D down, U up, C click (tap), I init-drag,
// B begin-drag, G drag, N end-drag, R drop, S select+deselect.
void AddHandlers(GameObject* o, const std::string& letters);

// A scene with an event system, the standalone module and the box raycaster; 60 frames a
// second on a fixed step.
struct InputWorld {
    Scene scene;
    Input& input;
    EventSystem& events;
    GameObject* systemObject;
    BoxRaycaster* raycaster;
    StandaloneInputModule* module;

    InputWorld();
    GameObject* Box(const std::string& name, Vec2 min, Vec2 max, GameObject* parent = nullptr,
                    int order = 0, const std::string& handlers = "");
    void Frame(int count = 1);
    // Finger helpers: each feeds one event and runs one frame.
    void Press(Vec2 p, int finger = 0);
    void MoveTo(Vec2 p, int finger = 0);
    void Release(Vec2 p, int finger = 0);
};

std::vector<std::string> TakeJournal();

}  // namespace input_test
