// Settings handed to Box2D are kept in range: a NaN or a negative force would poison the whole
// world (bodies turn NaN and Box2D's broad phase asserts), so bad values fall back.
// Engine-internal.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Math.h"

namespace engine::physics_detail {

inline float Sane(float v, float lo, float hi, float fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}
inline float NonNegative(float v) {
    return Sane(v, 0.0f, FLT_MAX, 0.0f);
}
inline bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace engine::physics_detail
