// Room 092: the cord hanging from the ceiling beside the clock. Pulled down, it follows the finger
// within its travel; let go high, it springs back up; let go low, it catches: the mirror behind
// it comes down on its cords for good (the hands' picture is painted on it), and the cord takes
// no more touches.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

class Level092Rope : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
    KH_COMPONENT(Level092Rope, engine::Behaviour)

public:
    static constexpr int ROOM = 92;
    static constexpr float TOP = 3.727069f;  // local y of the cord at rest
    static constexpr float BOTTOM = 2.5f;    // as far down as it is pulled
    static constexpr float CATCH = 2.6f;     // let go below this, it catches
    static constexpr float CAUGHT = 2.1f;    // where the caught cord hangs
    static constexpr float MIRROR_DOWN = 0.6f;
    static constexpr float SPRING_TIME = 0.4f;
    static constexpr float MIRROR_TIME = 0.6f;

    engine::Vec3 tapPosition;            // the finger's world point at the press
    engine::Vec3 initialPosition;        // the cord's local position at the press
    engine::Vec3 initialMirrorPosition;  // the mirror's local position at the press
    engine::Ref<engine::Transform> mirror;
    engine::Ref<engine::Collider2D> ropeCollider;

    // The cord's local y for a finger `dragged` world units below (negative) or above the press,
    // from `start`: within its travel.
    static float PulledY(float start, float dragged);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    engine::Vec3 WorldPoint(const engine::PointerEventData& eventData);
};
