// Angle helpers for swipe gestures: which way a swipe went, and a vector's direction angle.
#pragma once

#include "engine/core/Math.h"

namespace Extra::Behaviours {

class MathHelper {
public:
    enum class SwipeDirection { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

    static constexpr float TWO_PI = 6.2831855f;

    // Callers pass the swipe's direction angle plus 180 degrees, so a swipe to the right (0)
    // arrives as 180 and reads RIGHT, a swipe up (90) as 270 and reads UP. The bands are tested
    // in this order, so the shared edges 135 and 225 go to DOWN and RIGHT.
    static SwipeDirection AngleToDirection(float angle);
    // The direction of p in radians, in [0, 2 pi]: (0, -1) gives 3 pi / 2.
    static float Angle(engine::Vec2 p);
};

}  // namespace Extra::Behaviours
