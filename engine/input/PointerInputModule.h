// Base of the input modules that drive pointers (fingers and mouse buttons): one record per
// pointer, hit testing, hover (enter/exit up the ancestry), the press and release rules (press,
// release, tap with tap count, drop), dragging past the drag threshold, and the selection.
// Every step is a virtual member so a game's module can replace or wrap it; CanProcessEvent is
// the hook a module overrides to filter pointer events.
//
// Press and release of one pointer (ProcessTouchPress; ProcessMousePress differs as noted):
// - Press: eligible for a tap, delta zeroed, drag threshold on, not dragging; press position
//   and press hit taken. The selection is cleared unless the hit's select handler is the
//   selected object. (Touch: if the pointer had not entered the hit object, exit/enter are
//   sent.) Press goes up the hit object's ancestry; the object that took it is the press
//   target, or else the nearest tap handler up the ancestry. The tap count grows when the
//   press target is the one of the pointer's last press and that press is less than
//   TAP_INTERVAL seconds (unscaled) ago, else it is 1. The nearest drag handler up the
//   ancestry becomes the drag target and gets initialize-potential-drag.
// - Release: up to the press target; a tap to it when it is the nearest tap handler over the
//   release point and the pointer is still eligible, otherwise a drop up the ancestry of the
//   object under the release point if the pointer was dragging; then end-drag to the drag
//   target if dragging; then (touch) exit to everything the pointer hovered, or (mouse) a hover
//   refresh for the object under the release point.
// - Drag: while the pointer moves, the drag begins (begin-drag to the drag target) once it is
//   at least pixelDragThreshold pixels from the press position (at once when useDragThreshold
//   is off); each moving frame of a drag sends drag. When the drag target is not the press
//   target, the press target gets up as the drag begins and can no longer be tapped.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/BaseInputModule.h"
#include "engine/input/MouseState.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/Touch.h"

namespace engine {

class PointerInputModule : public BaseInputModule {
    KH_COMPONENT(PointerInputModule, BaseInputModule)

public:
    // Pointer ids of the mouse buttons; touches use their finger id (0 or more).
    static constexpr int MOUSE_LEFT_ID = -1;
    static constexpr int MOUSE_RIGHT_ID = -2;
    static constexpr int MOUSE_MIDDLE_ID = -3;
    static constexpr int FAKE_TOUCHES_ID = -4;
    // Two presses on the same target closer than this (unscaled seconds) count as a double tap.
    static constexpr double TAP_INTERVAL = 0.3;

    ~PointerInputModule() override;

    bool IsPointerOverGameObject(int pointerId) override;
    // The module type, then each pointer record.
    std::string ToString() const override;

    // The record of a pointer, or null.
    PointerEventData* GetLastPointerEventData(int pointerId);
    const std::map<int, std::unique_ptr<PointerEventData>>& pointerData() const {
        return _pointerData;
    }

protected:
    // The record of `id`; made when missing and `create`. Returns whether it was made now.
    bool GetPointerData(int id, PointerEventData*& data, bool create);
    // Forgets a pointer record (a released finger). Its last press target and tap time are
    // kept for the pointer id, so a finger tapping twice counts a double tap.
    void RemovePointerData(PointerEventData* data);

    // The record of a touch, updated for this frame (position, delta, the hit under it; a
    // canceled touch hits nothing). pressed: the touch began (or is new); released: it ended.
    virtual PointerEventData& GetTouchPointerEventData(const Touch& touch, bool& pressed,
                                                       bool& released);
    // The records of the three mouse buttons, updated for this frame.
    virtual MouseState& GetMousePointerEventData(int id = 0);
    PointerEventData::FramePressState StateForMouseButton(int buttonId) const;
    static void CopyFromTo(const PointerEventData& from, PointerEventData& to);

    // Hover: enter/exit for what is under the pointer.
    virtual void ProcessMove(PointerEventData& pointerEvent);
    // Drag begin, drag (see the rules above).
    virtual void ProcessDrag(PointerEventData& pointerEvent);
    static bool ShouldStartDrag(Vec2 pressPos, Vec2 currentPos, float threshold,
                                bool useDragThreshold);

    // Press and release of a finger (or of the mouse standing in for one).
    virtual void ProcessTouchPress(PointerEventData& pointerEvent, bool pressed, bool released);
    // Press and release of a mouse button.
    virtual void ProcessMousePress(MouseButtonEventData& data);
    // The two halves the press processing is made of.
    void PressPointer(PointerEventData& pointerEvent, GameObject* currentOverGo,
                      bool enterPressedObject);
    void ReleasePointer(PointerEventData& pointerEvent, GameObject* currentOverGo);

    // Every touch of the frame in the device's order: record, filter, press/release, then
    // hover and drag (or forgetting the record once released). The first event the filter
    // rejects ends the frame's touch processing. Returns whether there were touches.
    virtual bool ProcessTouchEvents();
    // The mouse as a whole: the three buttons' presses and drags, hover, then scroll.
    virtual void ProcessMouseEvent(int id = 0);
    // The left mouse button as a single finger (for devices without touch), through the filter.
    virtual void FakeTouches();
    // The filter: whether a pointer event at `position` (pressed: a press this frame) may be
    // processed. The base lets everything through.
    virtual bool CanProcessEvent(Vec2 position, bool pressed);

    // Exit for every pointer's hover, every record forgotten, nothing selected.
    virtual void ClearSelection();
    // Clears the selection when the select handler over the press is not the selected object.
    virtual void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent);

private:
    struct TapHistory {
        Ref<GameObject> lastPress;
        double clickTime = 0;
        int clickCount = 0;
    };
    void Retire(std::unique_ptr<PointerEventData> record);

    std::map<int, std::unique_ptr<PointerEventData>> _pointerData;
    std::map<int, TapHistory> _tapHistory;
    // Records forgotten during this frame stay allocated until a later frame, because a caller
    // further up the stack may still hold them (a handler can clear the selection).
    std::vector<std::unique_ptr<PointerEventData>> _retired;
    long _retiredFrame = -1;
    MouseState _mouseState;
};

}  // namespace engine
