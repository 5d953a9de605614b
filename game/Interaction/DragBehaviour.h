// Dragging an object of a room along one axis or both inside fixed limits. Listeners hear every
// step and every release (also the release of a plain tap); rooms derive from it and fill in
// the two hooks.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "engine/render/Camera.h"
#include "engine/render/NamedEnum.h"

class DragBehaviour : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IBeginDragHandler,
                      public engine::IPointerUpHandler {
    KH_COMPONENT(DragBehaviour, engine::Behaviour)

public:
    enum class Direction { Vertical = 0, Horizontal = 1, Both = 2 };
    using OnDragDelegate = engine::Delegate<engine::Transform*>;

    engine::Vec2 verticalLimits;    // (lowest, highest) local y of the target
    engine::Vec2 horizontalLimits;  // (lowest, highest) local x of the target
    engine::Ref<engine::Transform> dragTarget;
    Direction dragDirection = Direction::Vertical;
    std::string onDragSound;  // played when a drag begins; empty plays nothing

    // Raised at each drag step and at each release, with the target.
    engine::Event<engine::Transform*> onDragEvent;
    engine::Event<engine::Transform*> onDragCompletedEvent;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // A drag step (the pointer system's drag event; it reaches this through a bridge, so the
    // name OnDrag stays free for the hook).
    void ProcessDragStep(engine::PointerEventData& eventData);

protected:
    // Takes the camera; closed, so a room cannot forget it. The room's start goes in OnStart.
    void Start() final;
    virtual void OnStart() {}

    virtual void OnDragCompleted(engine::Transform* target) { (void)target; }
    virtual void OnDrag(engine::Transform* target) { (void)target; }

    engine::Vec3 _tapPosition;
    engine::Vec3 _targetInitialPosition;
    engine::Vec3 _dragPosition;
    engine::Vec3 _targetPosition;
    engine::Ref<engine::Camera> _camera;

private:
    engine::Transform* Target() const;
    engine::Camera* EventCamera() const;
};

// Templates name the values ("Horizontal") or give their numbers.
namespace engine {
KH_NAMED_ENUM(::DragBehaviour::Direction, "Vertical", "Horizontal", "Both")
}  // namespace engine
