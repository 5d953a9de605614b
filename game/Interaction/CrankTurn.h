// A crank, valve or wheel that a finger turns by going round its centre. The finger's direction
// from the centre is read at the press and at every drag step; the crank turns by the difference
// and the room moves what it drives by the change of the crank's rotation, except on the step
// that carries the rotation across 0/360, which would read as a whole turn the other way.
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

class CrankTurn {
public:
    static constexpr float WRAP = 270;  // a jump this big between two steps is the 0/360 seam

    // The finger's direction from the centre of `crank`, 0..360 degrees (its atan2 + 180, so a
    // finger straight to the left reads 0). `offset` gets the finger relative to the centre.
    static float FingerAngle(const engine::Component& crank, engine::Vec2 screenPoint,
                             engine::Vec3& offset);
    // Turns `crank` to `startAngle` + `angle` - `tapAngle` (degrees about the view axis) and
    // returns how far its rotation moved (after - before, both read 0..360), or nothing when the
    // step crossed the seam.
    static std::optional<float> Turn(engine::Transform& crank, float startAngle, float angle,
                                     float tapAngle);
};
