// Room 097: one of the two lenses on the plate, turned by a finger dragged round its centre (one
// way only or any way, as the template says). Let go, it settles on the nearest twelfth of a turn
// and remembers that twelfth for the button's test.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/Extra/Behaviours/ExtraRotateBehaviour.h"

namespace engine {
class Collider2D;
}

class Level097Lens : public Extra::Behaviours::ExtraRotateBehaviour {
    KH_COMPONENT(Level097Lens, Extra::Behaviours::ExtraRotateBehaviour)

public:
    static constexpr int ROOM = 97;
    static constexpr float STEP_DEGREES = 30;  // a twelfth of a turn
    static constexpr float SNAP_TIME = 0.4f;
    static constexpr float HELP_DELAY = 0.5f;

    // The twelfth the lens stands at: 0..12, where 12 is a full turn (it never reads as 0).
    int32_t Angle() const { return _angle; }
    // The lens takes no more touches.
    void TurnOff();
    // The nearest twelfth of an angle in 0..360; a tie goes to the even one.
    static int32_t Twelfth(float angle);

protected:
    void OnStart() override;
    void OnPointerDownEvent() override;
    void OnPointerUpEvent() override;

private:
    int32_t _angle = 0;
    engine::Ref<engine::Collider2D> _collider;
};
