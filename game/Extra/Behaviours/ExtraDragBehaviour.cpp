/*
 * Moves a target with the pointer within limits and reports which end of its range it is at.
 * OnPointerDown records where the press and the target were; OnDrag passes those starting values
 * and the current pointer position to DragStep, so a press has to come before a drag. Start finds
 * the camera used to turn screen positions into world ones. Subclasses add their own steps through
 * the hooks called along the way.
 */
#include "game/Extra/Behaviours/ExtraDragBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "game/Audio/AudioManager.h"
#include "game/Interaction/DragStep.h"

namespace Extra::Behaviours {

KH_REGISTER(ExtraDragBehaviour) {
    type.Field("deltaPosition", &ExtraDragBehaviour::deltaPosition);
    type.Field("verticalLimits", &ExtraDragBehaviour::verticalLimits);
    type.Field("horizontalLimits", &ExtraDragBehaviour::horizontalLimits);
    type.Field("dragTarget", &ExtraDragBehaviour::dragTarget);
    type.Field("dragDirection", &ExtraDragBehaviour::dragDirection);
    type.Field("onDragSound", &ExtraDragBehaviour::onDragSound);
    type.Field("dragSoundSpeedMultiply", &ExtraDragBehaviour::dragSoundSpeedMultiply);
}

engine::Transform* ExtraDragBehaviour::Target() const {
    return DragStep::RequireTarget(*this, dragTarget);
}

engine::Camera* ExtraDragBehaviour::EventCamera() const {
    return DragStep::CameraOf(*this, _camera);
}

// OnStart runs last, so a subclass finds _camera already looked up.
void ExtraDragBehaviour::Start() {
    _camera = engine::Camera::main(scene());
    _targetPosition = {};
    OnStart();
}

// In the limits, x is the low end and y the high one, and deltaPosition widens each into a zone:
// limits -2 and 2 with a delta of 0.5 give Left at -1.5 or below and Right at 1.5 or above. Left
// is tested first, so it wins if the zones overlap. Without a target the answer is Middle.
ExtraDragBehaviour::Position ExtraDragBehaviour::GetHorizontalPosition() const {
    const engine::Transform* t = Target();
    if (!t) return Position::Middle;
    const float x = t->localPosition().x;
    if (x <= horizontalLimits.x + deltaPosition) return Position::Left;
    if (x >= horizontalLimits.y - deltaPosition) return Position::Right;
    return Position::Middle;
}

// Works like GetHorizontalPosition on local y, with Bottom tested first.
ExtraDragBehaviour::Position ExtraDragBehaviour::GetVerticalPosition() const {
    const engine::Transform* t = Target();
    if (!t) return Position::Middle;
    const float y = t->localPosition().y;
    if (y <= verticalLimits.x + deltaPosition) return Position::Bottom;
    if (y >= verticalLimits.y - deltaPosition) return Position::Top;
    return Position::Middle;
}

void ExtraDragBehaviour::OnPointerDown(engine::PointerEventData& eventData) {
    // This hook still sees the values of the previous press; OnPointerDownLateEvent sees the new
    // ones.
    OnPointerDownEvent();
    _tapPosition = DragStep::ScreenToWorld(EventCamera(), eventData.position);
    if (engine::Transform* t = Target()) {
        // Kept in local space because OnDrag writes a local position, whereas _previousPosition is
        // in world space.
        _targetInitialPosition = t->localPosition();
        _previousPosition = t->position();
    }
    OnPointerDownLateEvent();
}

void ExtraDragBehaviour::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    OnDragBeginEvent();
}

void ExtraDragBehaviour::OnDragBeginEvent() {
    if (onDragSound.empty()) return;
    // Without an audio manager the drag simply goes on in silence.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(onDragSound);
}

void ExtraDragBehaviour::OnDrag(engine::PointerEventData& eventData) {
    engine::Transform* t = Target();
    // Without a target nothing moves and OnDragEvent is not called.
    if (!t) return;
    _dragPosition = DragStep::ScreenToWorld(EventCamera(), eventData.position);
    // The last two arguments are true and false for Horizontal, false and true for Vertical, and
    // both true for any other direction.
    _targetPosition = DragStep::TargetPosition(
        _targetInitialPosition, _tapPosition, _dragPosition, horizontalLimits, verticalLimits,
        dragDirection != Direction::Vertical, dragDirection != Direction::Horizontal);
    t->SetLocalPosition(_targetPosition);
    // Called after the move, so the hook reads the target's new position.
    OnDragEvent();
}

void ExtraDragBehaviour::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    OnPointerUpEvent();
}

}  // namespace Extra::Behaviours
