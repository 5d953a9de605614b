// Room 059: one dart. Thrown, it flies in from the left and sticks where the sight was, the
// target shaking with the blow; a tap on a stuck dart takes it back into the hand (out of view)
// and it keeps the mark of its last throw.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Transform;
}
class Level059Minigame;

class Level059Dart : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level059Dart, engine::Behaviour)

public:
    static constexpr engine::Vec3 AWAY_POSITION{-5, 0, -2};  // world: in the hand, out of view
    static constexpr float RUN_UP = 1;                       // starts this far left of the point
    static constexpr float FLIGHT_TIME = 0.1f;
    static constexpr float SHAKE_TIME = 0.3f;
    static constexpr float SHAKE_STRENGTH = 0.1f;
    static constexpr int SHAKE_VIBRATO = 10;
    static constexpr float SHAKE_RANDOMNESS = 90;

    engine::Ref<Level059Minigame> minigame;
    bool hitInTheTarget = false;  // the last throw landed on a bull's-eye

    // Throws the dart at `targetPosition` (world) into `target`; `onHit` runs once the target
    // has stopped shaking.
    void Hit(engine::Vec3 targetPosition, engine::Transform* target, std::function<void()> onHit);
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    bool _stuck = false;  // in a target (not in flight, not in the hand)
};
