// Rotation tweens of a transform's Euler angles: to an end rotation the shortest way or
// literally (turning past 360 when asked), or by an amount added to whatever the rotation is
// (so that it composes with other rotations). Internal; see TransformTweens.h.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Transform;

namespace detail {

// To an end rotation; `shortest` takes each axis the short way round (never more than 180°).
class RotateToTween final : public ValueTween<Vec3> {
public:
    RotateToTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
                  float d, bool shortest)
        : ValueTween<Vec3>(std::move(getter), std::move(setter), endValue, d),
          _shortest(shortest) {}

protected:
    Vec3 Change(const Vec3& from, const Vec3& to) const override;

private:
    bool _shortest;
};

// By `amount` degrees, applied as the difference since the last frame, about the local axes
// or the world ones.
class RotateByTween final : public TweenCore {
public:
    RotateByTween(Transform* transform, Vec3 amount, float d, bool worldAxes)
        : TweenCore(d), _transform(transform), _amount(amount), _world(worldAxes) {}

protected:
    void Startup() override { _applied = {}; }
    void Render(double pos, int loopIndex) override;
    void ResetForReplay() override;

private:
    Transform* _transform;  // the tween's target: only used while it lives
    Vec3 _amount;
    bool _world;
    Vec3 _applied{};
};

}  // namespace detail
}  // namespace engine
