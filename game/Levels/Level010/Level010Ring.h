// Room 010: one ring of the lid's lock, turned by a finger around the lid's centre. Let go
// within 10° of home, it clicks into place and can no longer be turned; anywhere else it stays
// where it was left. Every release asks the box whether the lock is solved.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Transform;
}
class Level010Box;

class Level010Ring : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
    KH_COMPONENT(Level010Ring, engine::Behaviour)

public:
    static constexpr float SNAP_TIME = 0.5f;

    engine::Vec3 tapPosition;
    float tapAngle = 0;
    float startAngle = 0;
    float angle = 0;       // the ring's angle set by the last drag, degrees
    float deltaAngle = 0;  // the finger's angle minus the ring's rotation at the press
    engine::Ref<Level010Box> box;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // The direction from the ring's centre to a screen point, in degrees 0..360 (0 points left
    // of the centre, 90 down, 180 right, 270 up).
    float AngleOf(engine::Vec2 screenPoint) const;

protected:
    void Start() override;

private:
    engine::Transform* _transform = nullptr;
};
