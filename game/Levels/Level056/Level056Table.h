// Room 056: the cabinet on castors in front of the wall socket. Dragged sideways it follows the
// finger between its limits; pushed to the left end it stays there and the socket is free.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class Level056Table : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler {
    KH_COMPONENT(Level056Table, engine::Behaviour)

public:
    static constexpr float LOCK_DISTANCE = 0.1f;  // this near the left end it stays there

    engine::Vec2 xLimits;  // (leftmost, rightmost) local x

    // Where a table pressed at `startX` stands after the finger has moved `dx` sideways.
    float DraggedX(float startX, float dx) const;
    // Whether a table at `x` is at the left end.
    bool AtLeftEnd(float x) const;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    engine::Vec3 TouchPoint(const engine::PointerEventData& eventData) const;

    engine::Vec3 _initialPosition;  // the table's local position at the press
    engine::Vec3 _tapPosition;      // the touch's world point at the press
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Camera> _camera;
};
