// Room 046: one of the two floor levers. Pushed over to the left or to the right and let go, it
// steers the platform the way its plate shows for that side, and springs back upright.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "game/Levels/Level046/Level046PathPoint.h"

namespace engine {
class Camera;
}
class Level046Platform;

class Level046Lever : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
    KH_COMPONENT(Level046Lever, engine::Behaviour)

public:
    static constexpr float DEGREES_PER_UNIT = 16;  // lean per world unit the finger moves
    static constexpr float MAX_LEAN = 25;
    static constexpr float DEAD_ZONE = 4;  // a lean this small (either way) steers nothing
    static constexpr float RETURN_TIME = 0.3f;

    // Which way a lever at rotation `z` (degrees, any turn) was pushed over.
    enum class Lean { NONE, LEFT, RIGHT };
    static Lean LeanOf(float z);
    // The lever's rotation for a finger at world x `fingerX` pressed at `pressX`.
    static float Tilt(float pressX, float fingerX);

    engine::Ref<engine::Camera> _camera;  // the scene's main camera, taken when it is made
    engine::Vec2 initialPosition;         // the press, world
    engine::Vec2 dragPosition;            // the finger, world
    Level046PathPoint::Direction leftLeverDirection = Level046PathPoint::Direction::LEFT;
    Level046PathPoint::Direction rightLeverDirection = Level046PathPoint::Direction::RIGHT;
    engine::Ref<Level046Platform> platform;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    engine::Vec2 WorldPoint(engine::Vec2 screenPoint);
};
