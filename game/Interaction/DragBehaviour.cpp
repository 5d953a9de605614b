/*
 * Moves a target with the finger. The press stores the finger's world position and the target's
 * local position, and each drag step works out the new place from those two, not from the step
 * before, so the press has to come first. A step or a release goes to the event's listeners and
 * then to the virtual hook.
 */
#include "game/Interaction/DragBehaviour.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/PointerEventData.h"
#include "game/Audio/AudioManager.h"
#include "game/Interaction/DragStep.h"

KH_REGISTER(DragBehaviour) {
    type.Field("verticalLimits", &DragBehaviour::verticalLimits);
    type.Field("horizontalLimits", &DragBehaviour::horizontalLimits);
    type.Field("dragTarget", &DragBehaviour::dragTarget);
    type.Field("dragDirection", &DragBehaviour::dragDirection);
    type.Field("onDragSound", &DragBehaviour::onDragSound);
}

namespace {
class DragEvents final : public engine::IDragHandler {
public:
    explicit DragEvents(DragBehaviour& d) : _d(d) {}
    void OnDrag(engine::PointerEventData& data) override { _d.ProcessDragStep(data); }

private:
    DragBehaviour& _d;
};

// The constant exists so that its initialiser runs and registers the bridge. The cast in the
// factory relies on the bridge being registered for DragBehaviour's type.
[[maybe_unused]] const bool dragBridgeRegistered =
    engine::ExecuteEvents::AddBridge<engine::IDragHandler>(
        DragBehaviour::StaticType(),
        +[](engine::Component& c) -> std::unique_ptr<engine::IDragHandler> {
            return std::make_unique<DragEvents>(static_cast<DragBehaviour&>(c));
        });
}  // namespace

engine::Transform* DragBehaviour::Target() const {
    return DragStep::RequireTarget(*this, dragTarget);
}

engine::Camera* DragBehaviour::EventCamera() const {
    return DragStep::CameraOf(*this, _camera);
}

void DragBehaviour::Start() {
    _camera = engine::Camera::main(scene());
    _targetPosition = {};
    OnStart();
}

void DragBehaviour::OnPointerDown(engine::PointerEventData& eventData) {
    _tapPosition = DragStep::ScreenToWorld(EventCamera(), eventData.position);
    if (engine::Transform* t = Target()) _targetInitialPosition = t->localPosition();
}

void DragBehaviour::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    if (onDragSound.empty()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(onDragSound);
}

void DragBehaviour::ProcessDragStep(engine::PointerEventData& eventData) {
    engine::Transform* t = Target();
    if (!t) return;
    _dragPosition = DragStep::ScreenToWorld(EventCamera(), eventData.position);
    // With the target at x 2, the press at 1 and the finger now at 4, x becomes 5, or 4 under
    // limits of 0 to 4. Moving the finger back to 1 gives 2 again.
    _targetPosition = DragStep::TargetPosition(
        _targetInitialPosition, _tapPosition, _dragPosition, horizontalLimits, verticalLimits,
        dragDirection != Direction::Vertical, dragDirection != Direction::Horizontal);
    t->SetLocalPosition(_targetPosition);
    onDragEvent.Raise(t);
    OnDrag(t);
}

void DragBehaviour::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    // Read directly, not through Target(), so a release logs no warning. Listeners and the hook
    // get null when there is no target and have to check for it.
    engine::Transform* t = dragTarget.get();
    onDragCompletedEvent.Raise(t);
    OnDragCompleted(t);
}
