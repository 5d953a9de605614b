#include "game/Extra/Behaviours/MathHelper.h"

#include <algorithm>
#include <cmath>

namespace Extra::Behaviours {

MathHelper::SwipeDirection MathHelper::AngleToDirection(float angle) {
    if (angle >= 45 && angle <= 135) return SwipeDirection::DOWN;
    if (angle >= 135 && angle <= 225) return SwipeDirection::RIGHT;
    if (angle >= 225 && angle <= 315) return SwipeDirection::UP;
    return SwipeDirection::LEFT;
}

float MathHelper::Angle(engine::Vec2 p) {
    const float a = std::atan2(p.y, p.x);
    // Floored modulo, so a downward vector reads 3 pi / 2 rather than a negative angle.
    const float wrapped = a - std::floor(a / TWO_PI) * TWO_PI;
    return std::clamp(wrapped, 0.0f, TWO_PI);
}

}  // namespace Extra::Behaviours
