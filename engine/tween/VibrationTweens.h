// Punch and shake: a Vec3 property swings around its start value and comes back to it exactly
// at the end. A punch springs towards a direction and back, ever smaller; a shake jumps between
// random offsets (from the scene's Random, so a seeded run repeats). Internal; see
// TransformTweens.h.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Random;

namespace detail {

// Swings per second become a count of swings; a vibration has at least two.
int SwingCount(int vibrato, float duration);

class VibrationTween : public TweenCore {
public:
    VibrationTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float d,
                   bool snapping);
    void Release() override;

    // The offset from the start value at normalised time u (0 at both ends).
    virtual Vec3 Offset(float u) const = 0;

protected:
    void Startup() override;
    void Render(double pos, int loopIndex) override;

    // Axes that move; snapping rounds only those, so a resting axis keeps its exact value.
    Vec3 _mask{1, 1, 1};

private:
    std::function<Vec3()> _getter;
    std::function<void(Vec3)> _setter;
    bool _snapping;
    Vec3 _start{};
};

// Springs to `punch`, back past the start by `elasticity` of that, and so on, dying away.
class PunchTween final : public VibrationTween {
public:
    PunchTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch, float d,
               int vibrato, float elasticity, bool snapping);
    Vec3 Offset(float u) const override;

private:
    Vec3 _punch;
    int _swings;
    float _elasticity;
};

// Moves through random offsets within `strength` (per axis): each direction turns round from
// the last by 180° give or take up to `randomness` degrees; with fadeOut they shrink to nothing.
// x and y take the direction's cosine and sine; z (depth, or the view-axis angle) its cosine.
class ShakeTween final : public VibrationTween {
public:
    ShakeTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 strength,
               float d, int vibrato, float randomness, bool snapping, bool fadeOut, Random& random);
    Vec3 Offset(float u) const override;

private:
    std::vector<Vec3> _points;  // offsets at the ends of the legs; the first and last are zero
};

}  // namespace detail
}  // namespace engine
