#include "engine/tween/RotationTweens.h"

#include "engine/core/Transform.h"

namespace engine::detail {

Vec3 RotateToTween::Change(const Vec3& from, const Vec3& to) const {
    // A relative rotation is an amount to turn, taken literally.
    if (!_shortest || relative) return to - from;
    return {Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y),
            Mathf::DeltaAngle(from.z, to.z)};
}

void RotateByTween::Render(double p, int loopIndex) {
    float e = EasedFraction(p, loopIndex);
    if (loopType == LoopType::Incremental) e += static_cast<float>(loopIndex);
    const Vec3 want = _amount * e;
    const Vec3 step = want - _applied;
    _applied = want;
    if (step == Vec3{}) return;
    const Vec3 local = _transform->localEulerAngles();
    if (step.x == 0 && step.y == 0 && local.x == 0 && local.y == 0) {
        // The 2D case, about the view axis: local and world turns agree, and adding the angle
        // keeps it exact.
        _transform->SetLocalEulerAngles({0, 0, local.z + step.z});
    } else if (_world) {
        _transform->SetRotation(Quaternion::Euler(step) * _transform->rotation());
    } else {
        _transform->SetLocalRotation(_transform->localRotation() * Quaternion::Euler(step));
    }
}

void RotateByTween::ResetForReplay() {
    TweenCore::ResetForReplay();
    _applied = {};
}

}  // namespace engine::detail
