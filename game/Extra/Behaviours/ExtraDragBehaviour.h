// Dragging an object along one axis or both inside limits, with hooks for rooms to react in
// (stop an animation at the press, recompute the limits, snap to a grid at the release) and
// queries telling at which end of its range the target stands. The pointer handlers are final.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "engine/render/Camera.h"
#include "engine/render/NamedEnum.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

namespace Extra::Behaviours {

class ExtraDragBehaviour : public CacheBehaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IDragHandler,
                           public engine::IBeginDragHandler {
    KH_COMPONENT(ExtraDragBehaviour, CacheBehaviour)

public:
    enum class Direction { Vertical = 0, Horizontal = 1, Both = 2 };
    enum class Position { Left = 0, Right = 1, Top = 2, Bottom = 3, Middle = 4 };

    float deltaPosition = 0.1f;     // tolerance of the end-of-range queries
    engine::Vec2 verticalLimits;    // (lowest, highest) local y of the target
    engine::Vec2 horizontalLimits;  // (lowest, highest) local x of the target
    engine::Ref<engine::Transform> dragTarget;
    Direction dragDirection = Direction::Vertical;
    std::string onDragSound;
    float dragSoundSpeedMultiply = 20;  // kept for the templates; nothing reads it

    // Left / Right within deltaPosition of an end of the horizontal range, else Middle.
    Position GetHorizontalPosition() const;
    // Bottom / Top within deltaPosition of an end of the vertical range, else Middle.
    Position GetVerticalPosition() const;

    void OnPointerDown(engine::PointerEventData& eventData) final;
    void OnPointerUp(engine::PointerEventData& eventData) final;
    void OnDrag(engine::PointerEventData& eventData) final;
    void OnBeginDrag(engine::PointerEventData& eventData) final;

protected:
    ExtraDragBehaviour() = default;  // rooms derive from it

    // Takes the camera; closed, so a room cannot forget it. The room's start goes in OnStart.
    void Start() final;
    void OnDisable() override {}
    virtual void OnStart() {}

    virtual void OnPointerUpEvent() {}
    virtual void OnPointerDownEvent() {}
    virtual void OnPointerDownLateEvent() {}
    virtual void OnDragEvent() {}
    // Plays onDragSound.
    virtual void OnDragBeginEvent();

    engine::Vec3 _tapPosition;
    engine::Vec3 _targetInitialPosition;
    engine::Vec3 _dragPosition;
    engine::Vec3 _targetPosition;
    engine::Vec3 _previousPosition;
    engine::Ref<engine::Camera> _camera;

private:
    // The target, or null (logged once: the template forgot it).
    engine::Transform* Target() const;
    engine::Camera* EventCamera() const;
};

}  // namespace Extra::Behaviours

// Templates name the values ("Horizontal") or give their numbers.
namespace engine {
KH_NAMED_ENUM(::Extra::Behaviours::ExtraDragBehaviour::Direction, "Vertical", "Horizontal", "Both")
}  // namespace engine
