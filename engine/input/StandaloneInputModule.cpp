/*
 * Polls axes, buttons, touches and the mouse and turns them into events for the interface. Process
 * sends the selected object its update event first, then a move, then submit or cancel, and stops
 * that chain as soon as one reports its event used; the pointer step follows in either case.
 * UpdateModule keeps the two mouse positions that ShouldActivateModule compares. The time,
 * direction and count of the last move sent are kept between calls to pace the repeats.
 */
#include "engine/input/StandaloneInputModule.h"

#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/Input.h"

namespace engine {

KH_REGISTER(StandaloneInputModule) {
    type.Field("horizontalAxis", &StandaloneInputModule::horizontalAxis);
    type.Field("verticalAxis", &StandaloneInputModule::verticalAxis);
    type.Field("submitButton", &StandaloneInputModule::submitButton);
    type.Field("cancelButton", &StandaloneInputModule::cancelButton);
    type.Field("inputActionsPerSecond", &StandaloneInputModule::inputActionsPerSecond);
    type.Field("repeatDelay", &StandaloneInputModule::repeatDelay);
    type.Field("forceModuleActive", &StandaloneInputModule::forceModuleActive);
}

void StandaloneInputModule::UpdateModule() {
    // The old position is saved before the new one is read; the other way round both would be
    // equal and mouse movement would go unnoticed.
    _lastMousePosition = _mousePosition;
    _mousePosition = input().mousePosition();
}

bool StandaloneInputModule::IsModuleSupported() {
    return forceModuleActive || input().mousePresent() || input().touchSupported();
}

bool StandaloneInputModule::ShouldActivateModule() {
    if (!BaseInputModule::ShouldActivateModule()) return false;
    Input& in = input();
    return forceModuleActive || in.GetButtonDown(submitButton) || in.GetButtonDown(cancelButton) ||
           in.GetAxisRaw(horizontalAxis) != 0 || in.GetAxisRaw(verticalAxis) != 0 ||
           (_mousePosition - _lastMousePosition).SqrLength() > 0 || in.GetMouseButtonDown(0) ||
           in.touchCount() > 0;
}

void StandaloneInputModule::ActivateModule() {
    PointerInputModule::ActivateModule();
    // Equal positions make the movement tested by ShouldActivateModule zero until the next
    // UpdateModule.
    _mousePosition = _lastMousePosition = input().mousePosition();
    GameObject* toSelect = eventSystem().currentSelectedGameObject();
    // An existing selection is kept; the first-selected object is only the fallback.
    if (!toSelect) toSelect = eventSystem().firstSelectedGameObject();
    eventSystem().SetSelectedGameObject(toSelect, GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() {
    PointerInputModule::DeactivateModule();
    ClearSelection();
}

void StandaloneInputModule::Process() {
    bool used = SendUpdateEventToSelectedObject();
    if (eventSystem().sendNavigationEvents) {
        if (!used) used = SendMoveEventToSelectedObject();
        if (!used) SendSubmitEventToSelectedObject();
    }
    // The mouse is processed only when touch processing returns false.
    if (!ProcessTouchEvents() && input().mousePresent()) ProcessMouseEvent();
}

Vec2 StandaloneInputModule::GetRawMoveVector() {
    Input& in = input();
    Vec2 move{in.GetAxisRaw(horizontalAxis), in.GetAxisRaw(verticalAxis)};
    // On the frame of the press a partial value counts in full: 0.3 becomes 1, -0.2 becomes -1,
    // and 0 stays 0.
    if (in.GetButtonDown(horizontalAxis)) move.x = move.x < 0 ? -1.0f : move.x > 0 ? 1.0f : 0.0f;
    if (in.GetButtonDown(verticalAxis)) move.y = move.y < 0 ? -1.0f : move.y > 0 ? 1.0f : 0.0f;
    return move;
}

bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    const double now = scene().time().unscaledTime();
    const Vec2 movement = GetRawMoveVector();
    if (movement.x == 0 && movement.y == 0) {
        _consecutiveMoveCount = 0;
        return false;
    }
    // Less than 90 degrees from the last move: after (1, 0), (1, 1) is similar with a dot of 1,
    // while (0, 1) gives 0 and is not.
    const bool similarDir = Vec2::Dot(movement, _lastMoveVector) > 0;
    // A key pressed again always moves; a held one waits for the repeat delay before its
    // first repeat, then repeats at the action rate.
    bool allow = input().GetButtonDown(horizontalAxis) || input().GetButtonDown(verticalAxis);
    if (!allow) {
        // With the defaults, a move at 2.0 s repeats after 2.5 s, then 0.1 s or more apart. A
        // change of direction without a new press also waits only the 0.1 s.
        if (similarDir && _consecutiveMoveCount == 1)
            allow = now > _prevActionTime + repeatDelay;
        else
            allow = now > _prevActionTime + 1.0 / inputActionsPerSecond;
    }
    if (!allow) return false;

    AxisEventData& axisEvent = GetAxisEventData(movement.x, movement.y, 0.6f);
    if (axisEvent.moveDir == MoveDirection::None) {
        _consecutiveMoveCount = 0;
        return false;
    }
    ExecuteEvents::Execute(eventSystem().currentSelectedGameObject(), axisEvent,
                           ExecuteEvents::moveHandler);
    // A turn restarts the count, so it stands at 1 after this move and the next repeat in the new
    // direction waits the full repeatDelay.
    if (!similarDir) _consecutiveMoveCount = 0;
    ++_consecutiveMoveCount;
    // Recorded whether or not a handler used the event, so ignored moves are paced the same way.
    _prevActionTime = now;
    _lastMoveVector = movement;
    return axisEvent.used();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    GameObject* selected = eventSystem().currentSelectedGameObject();
    if (!selected) return false;
    // Both buttons share this event object; if both go down in one frame, submit is sent before
    // cancel.
    BaseEventData& data = GetBaseEventData();
    if (input().GetButtonDown(submitButton))
        ExecuteEvents::Execute(selected, data, ExecuteEvents::submitHandler);
    if (input().GetButtonDown(cancelButton))
        ExecuteEvents::Execute(selected, data, ExecuteEvents::cancelHandler);
    return data.used();
}

}  // namespace engine
