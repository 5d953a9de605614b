/*
 * Turns the frame's touches and mouse buttons into enter, exit, press, release, tap, drag, drop
 * and scroll events. Each frame path (ProcessTouchEvents, ProcessMouseEvent or FakeTouches) first
 * fetches and updates the pointer records, then runs press and release, then hover and drag on the
 * same record. Press stores the targets that the later drag and release steps read, so the order
 * matters. Records live in a map by pointer id; a removed one leaves its tap data in a history for
 * the next record of that id, and stays allocated for the rest of the frame.
 */
#include "engine/input/PointerInputModule.h"

#include <sstream>

#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/Input.h"

namespace engine {

KH_REGISTER(PointerInputModule) {}

PointerInputModule::~PointerInputModule() = default;

// --- Records

void PointerInputModule::Retire(std::unique_ptr<PointerEventData> record) {
    _retired.push_back(std::move(record));
    _retiredFrame = scene().time().frameCount();
}

bool PointerInputModule::GetPointerData(int id, PointerEventData*& data, bool create) {
    // Apart from the module's destruction, retired records are freed only here, so they stay until
    // the first lookup in a later frame.
    if (!_retired.empty() && _retiredFrame != scene().time().frameCount()) _retired.clear();
    auto it = _pointerData.find(id);
    if (it != _pointerData.end()) {
        data = it->second.get();
        return false;
    }
    if (!create) {
        data = nullptr;
        return false;
    }
    auto record = std::make_unique<PointerEventData>(eventSystem());
    record->pointerId = id;
    const double now = scene().time().unscaledTime();
    // The history entry moves into the new record, so a finger lifted and put down again carries
    // on its tap count; PressPointer decides from the copied time whether it still counts.
    if (auto h = _tapHistory.find(id); h != _tapHistory.end()) {
        record->SetLastPress(h->second.lastPress.get());
        record->clickTime = h->second.clickTime;
        record->clickCount = h->second.clickCount;
        _tapHistory.erase(h);
    }
    // History that can no longer make a double tap is of no use (finger ids may never recur).
    std::erase_if(_tapHistory,
                  [now](const auto& e) { return now - e.second.clickTime >= TAP_INTERVAL; });
    data = record.get();
    _pointerData.emplace(id, std::move(record));
    return true;
}

void PointerInputModule::RemovePointerData(PointerEventData* data) {
    if (!data) return;
    auto it = _pointerData.find(data->pointerId);
    // Does nothing when the record was already taken out, for example by a handler that called
    // ClearSelection, or when the id now belongs to a newer record.
    if (it == _pointerData.end() || it->second.get() != data) return;
    _tapHistory[data->pointerId] = {data->lastPress(), data->clickTime, data->clickCount};
    Retire(std::move(it->second));
    _pointerData.erase(it);
}

PointerEventData* PointerInputModule::GetLastPointerEventData(int pointerId) {
    auto it = _pointerData.find(pointerId);
    return it == _pointerData.end() ? nullptr : it->second.get();
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) {
    PointerEventData* last = GetLastPointerEventData(pointerId);
    return last && last->pointerEnter;
}

std::string PointerInputModule::ToString() const {
    std::ostringstream s;
    s << type().name;
    for (const auto& [id, record] : _pointerData) s << "\n" << record->ToString();
    return s.str();
}

PointerEventData& PointerInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed,
                                                               bool& released) {
    PointerEventData* data = nullptr;
    const bool created = GetPointerData(touch.fingerId, data, true);
    data->Reset();
    // A finger first seen in a later phase still gets a press; one first seen as Ended gets press
    // and release in the same frame.
    pressed = created || touch.phase == TouchPhase::Began;
    released = touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended;
    if (created) data->position = touch.position;
    // The old position must be read before the next line overwrites it: from (100, 50) to (104,
    // 47) gives a delta of (4, -3).
    data->delta = pressed ? Vec2{} : touch.position - data->position;
    data->position = touch.position;
    data->button = PointerEventData::InputButton::Left;
    if (touch.phase == TouchPhase::Canceled) {
        data->pointerCurrentRaycast.Clear();
    } else {
        eventSystem().RaycastAll(*data, _raycastResultCache);
        data->pointerCurrentRaycast = FindFirstRaycast(_raycastResultCache);
        _raycastResultCache.clear();
    }
    return *data;
}

// Copies only what the mouse buttons share. Press, drag and click fields are left alone, so each
// button keeps its own press going.
void PointerInputModule::CopyFromTo(const PointerEventData& from, PointerEventData& to) {
    to.position = from.position;
    to.delta = from.delta;
    to.scrollDelta = from.scrollDelta;
    to.pointerCurrentRaycast = from.pointerCurrentRaycast;
    to.pointerEnter = from.pointerEnter;
}

PointerEventData::FramePressState PointerInputModule::StateForMouseButton(int buttonId) const {
    const bool pressed = input().GetMouseButtonDown(buttonId);
    const bool released = input().GetMouseButtonUp(buttonId);
    using S = PointerEventData::FramePressState;
    // Both at once must be tested first, or the press alone would be reported and the release
    // lost.
    if (pressed && released) return S::PressedAndReleased;
    if (pressed) return S::Pressed;
    if (released) return S::Released;
    return S::NotChanged;
}

MouseState& PointerInputModule::GetMousePointerEventData(int /*id*/) {
    using B = PointerEventData::InputButton;
    PointerEventData* left = nullptr;
    const bool created = GetPointerData(MOUSE_LEFT_ID, left, true);
    left->Reset();
    const Vec2 pos = input().mousePosition();
    // A new record takes the current position first, so its first delta is zero rather than the
    // whole distance from the default position.
    if (created) left->position = pos;
    left->delta = pos - left->position;
    left->position = pos;
    left->scrollDelta = input().mouseScrollDelta();
    left->button = B::Left;
    eventSystem().RaycastAll(*left, _raycastResultCache);
    left->pointerCurrentRaycast = FindFirstRaycast(_raycastResultCache);
    _raycastResultCache.clear();

    PointerEventData* right = nullptr;
    GetPointerData(MOUSE_RIGHT_ID, right, true);
    right->Reset();
    CopyFromTo(*left, *right);
    right->button = B::Right;

    PointerEventData* middle = nullptr;
    GetPointerData(MOUSE_MIDDLE_ID, middle, true);
    middle->Reset();
    CopyFromTo(*left, *middle);
    middle->button = B::Middle;

    _mouseState.SetButtonState(B::Left, StateForMouseButton(0), left);
    _mouseState.SetButtonState(B::Right, StateForMouseButton(1), right);
    _mouseState.SetButtonState(B::Middle, StateForMouseButton(2), middle);
    return _mouseState;
}

// --- Hover and drag

void PointerInputModule::ProcessMove(PointerEventData& pointerEvent) {
    HandlePointerExitAndEnter(pointerEvent, pointerEvent.pointerCurrentRaycast.gameObject.get());
}

bool PointerInputModule::ShouldStartDrag(Vec2 pressPos, Vec2 currentPos, float threshold,
                                         bool useDragThreshold) {
    if (!useDragThreshold) return true;
    // Squared lengths avoid a square root. With threshold 10, a move of (6, 8) gives 36 + 64 =
    // 100, which reaches 100 and starts the drag.
    return (pressPos - currentPos).SqrLength() >= threshold * threshold;
}

void PointerInputModule::ProcessDrag(PointerEventData& pointerEvent) {
    // PressPointer zeroes delta, so a drag does not begin in the frame of the press, even with the
    // threshold off.
    if (!pointerEvent.IsPointerMoving() || !pointerEvent.pointerDrag) return;
    if (!pointerEvent.dragging &&
        ShouldStartDrag(pointerEvent.pressPosition, pointerEvent.position,
                        static_cast<float>(eventSystem().pixelDragThreshold),
                        pointerEvent.useDragThreshold)) {
        ExecuteEvents::Execute(pointerEvent.pointerDrag.get(), pointerEvent,
                               ExecuteEvents::beginDragHandler);
        // The flag is set after begin-drag, so that handler still sees dragging as false; the
        // first drag event follows in the same call.
        pointerEvent.dragging = true;
    }
    if (!pointerEvent.dragging) return;
    // A drag taken by another object than the pressed one ends that press: it gets up and
    // cannot be tapped by this pointer any more.
    if (pointerEvent.pointerPress() != pointerEvent.pointerDrag.get()) {
        ExecuteEvents::Execute(pointerEvent.pointerPress(), pointerEvent,
                               ExecuteEvents::pointerUpHandler);
        pointerEvent.eligibleForClick = false;
        pointerEvent.SetPointerPress(nullptr);
        pointerEvent.rawPointerPress.reset();
    }
    ExecuteEvents::Execute(pointerEvent.pointerDrag.get(), pointerEvent,
                           ExecuteEvents::dragHandler);
}

// --- Press and release

void PointerInputModule::PressPointer(PointerEventData& pointerEvent, GameObject* currentOverGo,
                                      bool enterPressedObject) {
    pointerEvent.eligibleForClick = true;
    pointerEvent.delta = {};
    pointerEvent.dragging = false;
    pointerEvent.useDragThreshold = true;
    pointerEvent.pressPosition = pointerEvent.position;
    pointerEvent.pointerPressRaycast = pointerEvent.pointerCurrentRaycast;

    // Runs before the down event, so a selection made by a down handler is not cleared again here.
    DeselectIfSelectionChanged(currentOverGo, pointerEvent);

    if (enterPressedObject && pointerEvent.pointerEnter.get() != currentOverGo) {
        HandlePointerExitAndEnter(pointerEvent, currentOverGo);
        pointerEvent.pointerEnter = currentOverGo;
    }

    GameObject* newPressed = ExecuteEvents::ExecuteHierarchy(currentOverGo, pointerEvent,
                                                             ExecuteEvents::pointerDownHandler);
    // Without this fallback an object that handles taps but not presses could not be tapped, since
    // ReleasePointer compares the press target with the tap handler.
    if (!newPressed)
        newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);

    const double now = scene().time().unscaledTime();
    // clickTime still holds the previous press here. Presses on one target at 5.0, 5.2 and 5.4
    // count 1, 2 and 3, as each gap of 0.2 is under 0.3; one at 6.0 starts again at 1.
    if (newPressed == pointerEvent.lastPress() && now - pointerEvent.clickTime < TAP_INTERVAL)
        ++pointerEvent.clickCount;
    else
        pointerEvent.clickCount = 1;

    // Must come after the tap count: a release leaves the current target null, so setting a new
    // one overwrites lastPress with null. ReleasePointer puts the target back there by clearing
    // it.
    pointerEvent.SetPointerPress(newPressed);
    pointerEvent.rawPointerPress = currentOverGo;
    pointerEvent.clickTime = now;

    pointerEvent.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
    if (pointerEvent.pointerDrag)
        ExecuteEvents::Execute(pointerEvent.pointerDrag.get(), pointerEvent,
                               ExecuteEvents::initializePotentialDrag);
}

void PointerInputModule::ReleasePointer(PointerEventData& pointerEvent, GameObject* currentOverGo) {
    ExecuteEvents::Execute(pointerEvent.pointerPress(), pointerEvent,
                           ExecuteEvents::pointerUpHandler);
    GameObject* tapHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    // A tap needs press and release to lead to the same handler: pressing A and releasing over B
    // gives none. A drag whose target is the press target itself leaves eligibleForClick on, so it
    // can still end in a tap, and then no drop is sent.
    if (pointerEvent.pointerPress() && pointerEvent.pointerPress() == tapHandler &&
        pointerEvent.eligibleForClick) {
        ExecuteEvents::Execute(pointerEvent.pointerPress(), pointerEvent,
                               ExecuteEvents::pointerClickHandler);
    } else if (pointerEvent.pointerDrag && pointerEvent.dragging) {
        ExecuteEvents::ExecuteHierarchy(currentOverGo, pointerEvent, ExecuteEvents::dropHandler);
    }
    pointerEvent.eligibleForClick = false;
    pointerEvent.SetPointerPress(nullptr);
    pointerEvent.rawPointerPress.reset();

    // End-drag comes after the drop and needs pointerDrag and dragging still set; both are cleared
    // only after it.
    if (pointerEvent.pointerDrag && pointerEvent.dragging)
        ExecuteEvents::Execute(pointerEvent.pointerDrag.get(), pointerEvent,
                               ExecuteEvents::endDragHandler);
    pointerEvent.dragging = false;
    pointerEvent.pointerDrag.reset();
}

void PointerInputModule::ProcessTouchPress(PointerEventData& pointerEvent, bool pressed,
                                           bool released) {
    GameObject* currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject.get();
    // Both flags may be set in one frame; press runs first so that the release finds its targets.
    if (pressed) PressPointer(pointerEvent, currentOverGo, true);
    if (released) {
        ReleasePointer(pointerEvent, currentOverGo);
        // The finger leaves the screen: everything it hovered is left, once each.
        HandlePointerExitAndEnter(pointerEvent, nullptr);
    }
}

void PointerInputModule::ProcessMousePress(MouseButtonEventData& data) {
    PointerEventData& pointerEvent = *data.buttonData;
    GameObject* currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject.get();
    if (data.PressedThisFrame()) PressPointer(pointerEvent, currentOverGo, false);
    if (data.ReleasedThisFrame()) {
        ReleasePointer(pointerEvent, currentOverGo);
        // Hover was held back during the press: what is under the pointer now gets its enter.
        if (currentOverGo != pointerEvent.pointerEnter.get()) {
            HandlePointerExitAndEnter(pointerEvent, nullptr);
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);
        }
    }
}

// --- Whole-frame processing

bool PointerInputModule::CanProcessEvent(Vec2 /*position*/, bool /*pressed*/) {
    return true;
}

bool PointerInputModule::ProcessTouchEvents() {
    Input& in = input();
    const int count = in.touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch touch = in.GetTouch(i);
        bool pressed = false;
        bool released = false;
        PointerEventData& pointer = GetTouchPointerEventData(touch, pressed, released);
        if (!CanProcessEvent(pointer.position, pressed)) {
            // A rejected finger sends nothing of its own; a rejected release still ends its
            // record, and what the finger hovered is left, or it would stay entered (a button
            // drawn pressed) for good.
            if (released) {
                HandlePointerExitAndEnter(pointer, nullptr);
                RemovePointerData(&pointer);
            }
            break;
        }
        // The record stays usable even when a handler removes it during this call, since removed
        // records are freed in a later frame.
        ProcessTouchPress(pointer, pressed, released);
        if (released) {
            // Hover is skipped here: ProcessTouchPress has already sent the exits, and ProcessMove
            // could enter the object again.
            RemovePointerData(&pointer);
        } else {
            ProcessMove(pointer);
            ProcessDrag(pointer);
        }
    }
    return count > 0;
}

void PointerInputModule::ProcessMouseEvent(int id) {
    using B = PointerEventData::InputButton;
    MouseState& mouse = GetMousePointerEventData(id);
    MouseButtonEventData& left = mouse.GetButtonState(B::Left);
    ProcessMousePress(left);
    // Of the three records only the left one is moved, so hover is not sent once per button.
    ProcessMove(*left.buttonData);
    ProcessDrag(*left.buttonData);

    MouseButtonEventData& right = mouse.GetButtonState(B::Right);
    ProcessMousePress(right);
    ProcessDrag(*right.buttonData);
    MouseButtonEventData& middle = mouse.GetButtonState(B::Middle);
    ProcessMousePress(middle);
    ProcessDrag(*middle.buttonData);

    // The three records share one scrollDelta, so asking the left one alone sends a wheel step
    // once.
    if (left.buttonData->IsScrolling()) {
        GameObject* scrolled = ExecuteEvents::GetEventHandler<IScrollHandler>(
            left.buttonData->pointerCurrentRaycast.gameObject.get());
        ExecuteEvents::ExecuteHierarchy(scrolled, *left.buttonData, ExecuteEvents::scrollHandler);
    }
}

void PointerInputModule::FakeTouches() {
    MouseState& mouse = GetMousePointerEventData(0);
    MouseButtonEventData& left = mouse.GetButtonState(PointerEventData::InputButton::Left);
    PointerEventData& pointer = *left.buttonData;
    if (left.PressedThisFrame()) pointer.delta = {};
    if (!CanProcessEvent(pointer.position, left.PressedThisFrame())) {
        // As for a finger: a rejected release still leaves what the pointer hovered.
        if (left.ReleasedThisFrame()) HandlePointerExitAndEnter(pointer, nullptr);
        return;
    }
    ProcessTouchPress(pointer, left.PressedThisFrame(), left.ReleasedThisFrame());
    // The button is up in the frame of a plain release, so the hover that ProcessTouchPress has
    // just left is not entered again. Unlike a finger's record, the mouse record is kept.
    if (input().GetMouseButton(0)) {
        ProcessMove(pointer);
        ProcessDrag(pointer);
    }
}

// --- Selection

void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo,
                                                    BaseEventData& pointerEvent) {
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    // A press on something without a select handler gives null, which differs from any selected
    // object and so clears the selection.
    if (selectHandler != eventSystem().currentSelectedGameObject())
        eventSystem().SetSelectedGameObject(nullptr, pointerEvent);
}

void PointerInputModule::ClearSelection() {
    BaseEventData& base = GetBaseEventData();
    // Exit handlers may run anything: take the records out of the map first.
    auto records = std::move(_pointerData);
    // A moved-from map is valid but its content is unspecified; clearing makes it surely empty
    // before handlers run and look up records.
    _pointerData.clear();
    for (auto& [id, record] : records) {
        HandlePointerExitAndEnter(*record, nullptr);
        _tapHistory[id] = {record->lastPress(), record->clickTime, record->clickCount};
        Retire(std::move(record));
    }
    eventSystem().SetSelectedGameObject(nullptr, base);
}

}  // namespace engine
