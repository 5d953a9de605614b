// A tween of one value read and written through a getter and a setter: float, Vec2, Vec3 or
// Color, from the value at start (after the delay) to an end value. Internal.
#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// The value types a tween can animate.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Color>;

namespace detail {

inline Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color operator-(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color operator*(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

template <TweenValue T>
class ValueTween : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float d)
        : TweenCore(d), _getter(std::move(getter)), _setter(std::move(setter)), _end(endValue) {}

    void Release() override {
        _getter = nullptr;
        _setter = nullptr;
        TweenCore::Release();
    }

    T startValue() const { return _start; }

protected:
    void Startup() override {
        _start = _getter ? _getter() : T{};
        const T end = relative ? _start + _end : _end;
        _change = Change(_start, end);
    }
    // The way from start to end; rotations override it to take the shortest way.
    virtual T Change(const T& from, const T& to) const { return to - from; }

    void Render(double p, int loopIndex) override {
        float e = EasedFraction(p, loopIndex);
        if (loopType == LoopType::Incremental) e += static_cast<float>(loopIndex);
        if (_setter) _setter(_start + _change * e);
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end;
    T _start{};
    T _change{};
};

}  // namespace detail
}  // namespace engine
