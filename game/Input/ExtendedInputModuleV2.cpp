/*
 * Drives the interface from mouse and keys through the engine's pointer module. UpdateModule keeps
 * the last two mouse positions, and ShouldActivateModule reads their difference, among other
 * input, to decide whether the module should take over. Process then offers the selected object an
 * update, a move and a submit or cancel, stopping at the first one used, and handles the mouse in
 * any case. Move repeat rests on three fields shared between calls: the time, direction and count
 * of the last moves.
 */
#include "game/Input/ExtendedInputModuleV2.h"

#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/Input.h"

// A friend of the module, so it can bind the protected fields that KH_REGISTER could not name
// itself.
struct ExtendedInputModuleV2Reflection {
    static void Describe(engine::TypeBuilder<ExtendedInputModuleV2>& type) {
        using M = ExtendedInputModuleV2;
        type.Field("inputFilterMode", &M::inputFilterMode);
        type.Field("_menuButtonPosition", &M::_menuButtonPosition);
        type.Field("m_HorizontalAxis", &M::m_HorizontalAxis);
        type.Field("m_VerticalAxis", &M::m_VerticalAxis);
        type.Field("m_SubmitButton", &M::m_SubmitButton);
        type.Field("m_CancelButton", &M::m_CancelButton);
        type.Field("m_InputActionsPerSecond", &M::m_InputActionsPerSecond);
        type.Field("m_RepeatDelay", &M::m_RepeatDelay);
        type.Field("m_ForceModuleActive", &M::m_ForceModuleActive);
    }
};

KH_REGISTER(ExtendedInputModuleV2) {
    ExtendedInputModuleV2Reflection::Describe(type);
}

namespace {
constexpr float MOVE_DEAD_ZONE = 0.6f;

// Zero stays zero, so an axis at rest gains no direction.
float Snap(float v) {
    return v < 0 ? -1.0f : v > 0 ? 1.0f : 0.0f;
}
}  // namespace

// The old position must be saved before the new one is read, or the difference would always be
// zero.
void ExtendedInputModuleV2::UpdateModule() {
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = input().mousePosition();
}

bool ExtendedInputModuleV2::IsModuleSupported() {
    return m_ForceModuleActive || input().mousePresent();
}

bool ExtendedInputModuleV2::ShouldActivateModule() {
    if (!PointerInputModule::ShouldActivateModule()) return false;
    const engine::Input& in = input();
    return m_ForceModuleActive || in.GetButtonDown(m_SubmitButton) ||
           in.GetButtonDown(m_CancelButton) || in.GetAxisRaw(m_HorizontalAxis) != 0 ||
           in.GetAxisRaw(m_VerticalAxis) != 0 ||
           (m_MousePosition - m_LastMousePosition).SqrLength() > 0 || in.GetMouseButtonDown(0);
}

// Both positions start equal, so movement made before activation does not count as motion. The
// current selection is kept; the event system's first selected object is only the fallback.
void ExtendedInputModuleV2::ActivateModule() {
    PointerInputModule::ActivateModule();
    m_MousePosition = m_LastMousePosition = input().mousePosition();
    engine::GameObject* toSelect = eventSystem().currentSelectedGameObject();
    if (!toSelect) toSelect = eventSystem().firstSelectedGameObject();
    eventSystem().SetSelectedGameObject(toSelect, GetBaseEventData());
}

void ExtendedInputModuleV2::DeactivateModule() {
    PointerInputModule::DeactivateModule();
    ClearSelection();
}

void ExtendedInputModuleV2::Process() {
    // A used update holds back navigation for this frame, and a used move holds back submit and
    // cancel.
    bool used = SendUpdateEventToSelectedObject();
    if (eventSystem().sendNavigationEvents) {
        if (!used) used = SendMoveEventToSelectedObject();
        if (!used) SendSubmitEventToSelectedObject();
    }
    // Presses and drags of the three buttons, hover, then the wheel up the hit's ancestry.
    ProcessMouseEvent();
}

engine::Vec2 ExtendedInputModuleV2::GetRawMoveVector() const {
    const engine::Input& in = input();
    engine::Vec2 move{in.GetAxisRaw(m_HorizontalAxis), in.GetAxisRaw(m_VerticalAxis)};
    // A press counts as full deflection: 0.2 on the frame the button goes down becomes 1, above
    // the 0.6 dead zone.
    if (in.GetButtonDown(m_HorizontalAxis)) move.x = Snap(move.x);
    if (in.GetButtonDown(m_VerticalAxis)) move.y = Snap(move.y);
    return move;
}

bool ExtendedInputModuleV2::SendMoveEventToSelectedObject() {
    const double now = scene().time().unscaledTime();
    const engine::Vec2 movement = GetRawMoveVector();
    // Letting go of both axes clears the count, so the next move starts again at 1 and waits the
    // full repeat delay.
    if (movement.x == 0 && movement.y == 0) {
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    const engine::Input& in = input();
    // Perpendicular directions give a dot product of 0 and so count as a change of direction.
    const bool similarDir = engine::Vec2::Dot(movement, m_LastMoveVector) > 0;
    // A pressed key always moves; a held one waits the repeat delay before its first repeat in
    // the same direction, then repeats at the action rate.
    bool allow = in.GetButtonDown(m_HorizontalAxis) || in.GetButtonDown(m_VerticalAxis);
    // With the defaults, a key pressed at 0 s and held moves at once, again just after 0.5 s, then
    // about every 0.1 s.
    if (!allow) {
        if (similarDir && m_ConsecutiveMoveCount == 1)
            allow = now > m_PrevActionTime + m_RepeatDelay;
        else
            allow = now > m_PrevActionTime + 1.0 / m_InputActionsPerSecond;
    }
    if (!allow) return false;

    engine::AxisEventData& axisEvent = GetAxisEventData(movement.x, movement.y, MOVE_DEAD_ZONE);
    if (axisEvent.moveDir != engine::MoveDirection::None)
        engine::ExecuteEvents::Execute(eventSystem().currentSelectedGameObject(), axisEvent,
                                       engine::ExecuteEvents::moveHandler);
    // Stored even when the direction was None and nothing was sent, so the repeat timing runs on
    // regardless.
    m_ConsecutiveMoveCount = similarDir ? m_ConsecutiveMoveCount + 1 : 1;
    m_PrevActionTime = now;
    m_LastMoveVector = movement;
    return axisEvent.used();
}

bool ExtendedInputModuleV2::SendSubmitEventToSelectedObject() {
    engine::GameObject* selected = eventSystem().currentSelectedGameObject();
    if (!selected) return false;
    // Submit and cancel share this event data, so the result is true if either handler used it.
    engine::BaseEventData& data = GetBaseEventData();
    if (input().GetButtonDown(m_SubmitButton))
        engine::ExecuteEvents::Execute(selected, data, engine::ExecuteEvents::submitHandler);
    if (input().GetButtonDown(m_CancelButton))
        engine::ExecuteEvents::Execute(selected, data, engine::ExecuteEvents::cancelHandler);
    return data.used();
}
