#include "engine/tween/VibrationTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/tween/Ease.h"

namespace engine::detail {
namespace {

Vec3 Snap(Vec3 v, Vec3 start, Vec3 mask) {
    return {mask.x != 0 ? std::round(v.x) : start.x, mask.y != 0 ? std::round(v.y) : start.y,
            mask.z != 0 ? std::round(v.z) : start.z};
}

Vec3 MaskOf(Vec3 v) {
    return {v.x != 0 ? 1.0f : 0.0f, v.y != 0 ? 1.0f : 0.0f, v.z != 0 ? 1.0f : 0.0f};
}

}  // namespace

int SwingCount(int vibrato, float duration) {
    const long n =
        std::lround(static_cast<double>(std::max(vibrato, 0)) * std::max(duration, 0.0f));
    return static_cast<int>(std::clamp(n, 2L, 10000L));
}

VibrationTween::VibrationTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                               float d, bool snapping)
    : TweenCore(d), _getter(std::move(getter)), _setter(std::move(setter)), _snapping(snapping) {
    ease = Ease::Linear;  // the swing has its own shape; an ease would only warp its time
}

void VibrationTween::Release() {
    _getter = nullptr;
    _setter = nullptr;
    TweenCore::Release();
}

void VibrationTween::Startup() {
    _start = _getter ? _getter() : Vec3{};
}

void VibrationTween::Render(double p, int loopIndex) {
    if (!_setter) return;
    const float u = EasedFraction(p, loopIndex);
    // Exactly the start value at both ends, whatever the rounding of the curve.
    Vec3 v = (u <= 0 || u >= 1) ? _start : _start + Offset(u);
    if (_snapping) v = Snap(v, _start, _mask);
    _setter(v);
}

PunchTween::PunchTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
                       float d, int vibrato, float elasticity, bool snapping)
    : VibrationTween(std::move(getter), std::move(setter), d, snapping),
      _punch(punch),
      _swings(SwingCount(vibrato, d)),
      _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {
    _mask = MaskOf(punch);
}

Vec3 PunchTween::Offset(float u) const {
    // Half-waves of a sine, the backward ones scaled by the elasticity, under an envelope that
    // is 1 at the first crest (so the punch is reached exactly) and falls to 0 at the end.
    const float n = static_cast<float>(_swings);
    const float firstCrest = 0.5f / n;
    const float envelope = std::clamp((1 - u) / (1 - firstCrest), 0.0f, 1.0f);
    float wave = std::sin(std::numbers::pi_v<float> * n * u);
    if (wave < 0) wave *= _elasticity;
    return _punch * (envelope * wave);
}

ShakeTween::ShakeTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                       Vec3 strength, float d, int vibrato, float randomness, bool snapping,
                       bool fadeOut, Random& random)
    : VibrationTween(std::move(getter), std::move(setter), d, snapping) {
    _mask = MaskOf(strength);
    const int legs = SwingCount(vibrato, d);
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    _points.reserve(static_cast<size_t>(legs) + 1);
    _points.push_back({});
    float angle = random.Range(0.0f, 360.0f);
    for (int k = 1; k < legs; ++k) {
        if (k > 1) angle += 180 + random.Range(-randomness, randomness);
        const float size =
            fadeOut ? static_cast<float>(legs - k) / static_cast<float>(legs - 1) : 1.0f;
        const float c = std::cos(angle * DEG2RAD);
        const float s = std::sin(angle * DEG2RAD);
        _points.push_back(Vec3{strength.x * c, strength.y * s, strength.z * c} * size);
    }
    _points.push_back({});
}

Vec3 ShakeTween::Offset(float u) const {
    const int legs = static_cast<int>(_points.size()) - 1;
    const float x = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(legs);
    const int i = std::min(static_cast<int>(x), legs - 1);
    // Each leg eases in and out, so the turns are quick but never a jump.
    const float s = Evaluate(Ease::InOutSine, x - static_cast<float>(i));
    const size_t a = static_cast<size_t>(i);
    return Vec3::Lerp(_points[a], _points[a + 1], s);
}

}  // namespace engine::detail
