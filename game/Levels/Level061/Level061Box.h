// Room 061: the box of balls under the board. A finger pressed on it takes out a ball, which
// rides a unit above the finger (so the finger never hides it) and drops where it is when the
// finger lifts: every socket under it is marked, and the ball goes back out of sight. One ball at
// a time.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class Level061Place;

class Level061Box : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
    KH_COMPONENT(Level061Box, engine::Behaviour)

public:
    static constexpr int ROOM = 61;
    static constexpr float LIFT = 1;    // world units the ball rides above the finger
    static constexpr float DEPTH = -1;  // in front of everything in the room

    engine::Vec3 _initialPosition{-10, 0, 0};   // where the ball waits out of sight
    engine::Vec3 _tapPosition;                  // the finger's world point at the press
    engine::Ref<engine::Transform> _transform;  // the ball's
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> ball;  // the ball in hand
    std::vector<engine::Ref<Level061Place>> places;
    bool _busy = false;  // a ball is in hand

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    engine::Vec3 WorldPoint(const engine::PointerEventData& eventData) const;
    void Carry(engine::Vec3 finger);
};
