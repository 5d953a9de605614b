/*
 * Builds tweens that animate a Transform, plus punches and shakes of any Vec3 property. The public
 * functions choose a getter and setter and pass them to a few private builders. Position and scale
 * tweens go on to TweenTo, rotations create a RotateByTween or RotateToTween, and punches and
 * shakes end in the general Punch and Shake at the bottom. The target is checked before it is
 * used; a refused one gives an empty Tween, on which chained setters do nothing. Cores created
 * here reach the scene's Tweens system through Start, which also records the target.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/RotationTweens.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/VibrationTweens.h"

namespace engine::tween {
namespace {

using Getter = Vec3 (Transform::*)() const;
using Setter = void (Transform::*)(Vec3);

// Refuses a null component and one without a game object. `what` is the public function's name, so
// the warning tells the caller which call was at fault.
bool Check(const Component* target, const char* what) {
    if (target && target->gameObject()) return true;
    Log::Warning(std::string("tween::") + what + ": no target; no tween was made");
    return false;
}

// Callers must have passed Check first, because the target is dereferenced here. Setting the
// target through the handle also stores its game object, so the tween can be found by component or
// by object.
Tween Start(Component* target, std::shared_ptr<detail::TweenCore> core) {
    Tween t = target->scene().System<Tweens>().Add(std::move(core));
    return t.SetTarget(target);
}

// Returns a reference into `v`, so one helper serves both reading and writing an axis. Any axis
// other than 0 or 1 means z. The reference must not outlive `v`.
float& Pick(Vec3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// A whole Vec3 property. The accessors capture only the transform, so they need no heap.
template <Getter GET, Setter SET>
Tween Whole(Transform* t, Vec3 to, float duration, const char* what) {
    if (!Check(t, what)) return {};
    return TweenTo<Vec3>(
        t, [t] { return (t->*GET)(); }, [t](Vec3 v) { (t->*SET)(v); }, to, duration);
}

// One axis of a Vec3 property; the other two are left as they are at every frame, so several
// single-axis tweens can run on one transform at once.
template <int AXIS, Getter GET, Setter SET>
Tween Axis(Transform* t, float to, float duration, const char* what) {
    if (!Check(t, what)) return {};
    return TweenTo<float>(
        t,
        [t] {
            // The lambda's deduced return type is float, not float&, so the value is copied out
            // before the local `v` goes away.
            Vec3 v = (t->*GET)();
            return Pick(v, AXIS);
        },
        [t](float x) {
            // The vector is read again at every write instead of being remembered from the start.
            // If another tween has just set y to 5, writing x = 3 gives (3, 5, z) and does not
            // undo the y.
            Vec3 v = (t->*GET)();
            Pick(v, AXIS) = x;
            (t->*SET)(v);
        },
        to, duration);
}

// The additive modes treat `angles` as an amount to turn and work on the transform directly, so
// there `local` changes only the name in the warning. The other two modes drive Euler angles
// through accessors, and `local` picks which pair.
Tween RotateWith(Transform* t, Vec3 angles, float duration, RotateMode mode, bool local) {
    if (!Check(t, local ? "LocalRotate" : "Rotate")) return {};
    if (mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd)
        return Start(t, std::make_shared<detail::RotateByTween>(t, angles, duration,
                                                                mode == RotateMode::WorldAxisAdd));
    // The two branches create lambdas of different types, so std::function is needed to hold
    // either pair.
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
    if (local) {
        get = [t] { return t->localEulerAngles(); };
        set = [t](Vec3 v) { t->SetLocalEulerAngles(v); };
    } else {
        get = [t] { return t->eulerAngles(); };
        set = [t](Vec3 v) { t->SetEulerAngles(v); };
    }
    // The last argument is true for Fast only; FastBeyond360 is the one other mode that gets here.
    return Start(t, std::make_shared<detail::RotateToTween>(std::move(get), std::move(set), angles,
                                                            duration, mode == RotateMode::Fast));
}

// Checks the target here, although Punch checks it again, so that the warning names the function
// the caller used, such as PunchScale, and not just Punch.
template <Getter GET, Setter SET>
Tween PunchOf(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity,
              bool snapping, const char* what) {
    if (!Check(t, what)) return {};
    return Punch(
        t, [t] { return (t->*GET)(); }, [t](Vec3 v) { (t->*SET)(v); }, punch, duration, vibrato,
        elasticity, snapping);
}

// Checks first for the same reason as PunchOf. Duration comes before strength, in the order Shake
// takes them.
template <Getter GET, Setter SET>
Tween ShakeOf(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
              bool snapping, bool fadeOut, const char* what) {
    if (!Check(t, what)) return {};
    return Shake(
        t, [t] { return (t->*GET)(); }, [t](Vec3 v) { (t->*SET)(v); }, duration, strength, vibrato,
        randomness, snapping, fadeOut);
}

// These must be constexpr because they are used as template arguments. A getter and setter passed
// together must belong to the same property and space, or a tween would read one value and write
// another.
constexpr Getter POSITION = &Transform::position;
constexpr Setter SET_POSITION = &Transform::SetPosition;
constexpr Getter LOCAL_POSITION = &Transform::localPosition;
constexpr Setter SET_LOCAL_POSITION = &Transform::SetLocalPosition;
constexpr Getter LOCAL_SCALE = &Transform::localScale;
constexpr Setter SET_LOCAL_SCALE = &Transform::SetLocalScale;
constexpr Getter LOCAL_EULER = &Transform::localEulerAngles;
constexpr Setter SET_LOCAL_EULER = &Transform::SetLocalEulerAngles;

}  // namespace

Tween Move(Transform* t, Vec3 to, float d) {
    return Whole<POSITION, SET_POSITION>(t, to, d, "Move");
}
// The number in the template argument is the axis as Pick reads it: 0 is x, 1 is y and 2 is z.
Tween MoveX(Transform* t, float to, float d) {
    return Axis<0, POSITION, SET_POSITION>(t, to, d, "MoveX");
}
Tween MoveY(Transform* t, float to, float d) {
    return Axis<1, POSITION, SET_POSITION>(t, to, d, "MoveY");
}
Tween MoveZ(Transform* t, float to, float d) {
    return Axis<2, POSITION, SET_POSITION>(t, to, d, "MoveZ");
}

Tween LocalMove(Transform* t, Vec3 to, float d) {
    return Whole<LOCAL_POSITION, SET_LOCAL_POSITION>(t, to, d, "LocalMove");
}
// The axis is the parent's x, not the world's, so under a rotated parent this moves along a
// different line than MoveX.
Tween LocalMoveX(Transform* t, float to, float d) {
    return Axis<0, LOCAL_POSITION, SET_LOCAL_POSITION>(t, to, d, "LocalMoveX");
}
Tween LocalMoveY(Transform* t, float to, float d) {
    return Axis<1, LOCAL_POSITION, SET_LOCAL_POSITION>(t, to, d, "LocalMoveY");
}
Tween LocalMoveZ(Transform* t, float to, float d) {
    return Axis<2, LOCAL_POSITION, SET_LOCAL_POSITION>(t, to, d, "LocalMoveZ");
}

// One number becomes a whole vector, so 2 scales to (2, 2, 2) whatever the proportions were
// before.
Tween Scale(Transform* t, float uniform, float d) {
    return Whole<LOCAL_SCALE, SET_LOCAL_SCALE>(t, {uniform, uniform, uniform}, d, "Scale");
}
Tween Scale(Transform* t, Vec3 to, float d) {
    return Whole<LOCAL_SCALE, SET_LOCAL_SCALE>(t, to, d, "Scale");
}
Tween ScaleX(Transform* t, float to, float d) {
    return Axis<0, LOCAL_SCALE, SET_LOCAL_SCALE>(t, to, d, "ScaleX");
}
Tween ScaleY(Transform* t, float to, float d) {
    return Axis<1, LOCAL_SCALE, SET_LOCAL_SCALE>(t, to, d, "ScaleY");
}
Tween ScaleZ(Transform* t, float to, float d) {
    return Axis<2, LOCAL_SCALE, SET_LOCAL_SCALE>(t, to, d, "ScaleZ");
}

// Passing false selects the world Euler angles for the two modes that turn to an end angle.
Tween Rotate(Transform* t, Vec3 angles, float d, RotateMode mode) {
    return RotateWith(t, angles, d, mode, false);
}
// Passing true selects the angles relative to the parent.
Tween LocalRotate(Transform* t, Vec3 angles, float d, RotateMode mode) {
    return RotateWith(t, angles, d, mode, true);
}

// Works on the local position, so a parent that moves during the punch still carries the object
// along.
Tween PunchPosition(Transform* t, Vec3 punch, float d, int vibrato, float elasticity,
                    bool snapping) {
    return PunchOf<LOCAL_POSITION, SET_LOCAL_POSITION>(t, punch, d, vibrato, elasticity, snapping,
                                                       "PunchPosition");
}
// Snapping is fixed to false, so the scale is free to take fractional values between whole units.
Tween PunchScale(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
    return PunchOf<LOCAL_SCALE, SET_LOCAL_SCALE>(t, punch, d, vibrato, elasticity, false,
                                                 "PunchScale");
}
// Punches the three local Euler angles as a plain Vec3, hence `punch` is in degrees per axis.
Tween PunchRotation(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
    return PunchOf<LOCAL_EULER, SET_LOCAL_EULER>(t, punch, d, vibrato, elasticity, false,
                                                 "PunchRotation");
}

// A strength of 0.2 becomes (0.2, 0.2, 0), which leaves depth still. Naming Vec3 explicitly
// selects the overload below; passing the float on would call this function again.
Tween ShakePosition(Transform* t, float d, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    return ShakePosition(t, d, Vec3{strength, strength, 0}, vibrato, randomness, snapping, fadeOut);
}
Tween ShakePosition(Transform* t, float d, Vec3 strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    return ShakeOf<LOCAL_POSITION, SET_LOCAL_POSITION>(t, d, strength, vibrato, randomness,
                                                       snapping, fadeOut, "ShakePosition");
}
// Spreads the strength as ShakePosition does: 1 becomes (1, 1, 0), so the z scale is left out of
// the shake.
Tween ShakeScale(Transform* t, float d, float strength, int vibrato, float randomness,
                 bool fadeOut) {
    return ShakeScale(t, d, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform* t, float d, Vec3 strength, int vibrato, float randomness,
                 bool fadeOut) {
    return ShakeOf<LOCAL_SCALE, SET_LOCAL_SCALE>(t, d, strength, vibrato, randomness, false,
                                                 fadeOut, "ShakeScale");
}
// Only z gets the strength: 90 becomes (0, 0, 90).
Tween ShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakeRotation(t, d, Vec3{0, 0, strength}, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform* t, float d, Vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakeOf<LOCAL_EULER, SET_LOCAL_EULER>(t, d, strength, vibrato, randomness, false,
                                                 fadeOut, "ShakeRotation");
}

// An empty accessor also gives an empty Tween, but without a warning; only a refused target is
// logged. Check runs first, so a bad target is reported even when an accessor is missing too.
Tween Punch(Component* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
            Vec3 punch, float d, int vibrato, float elasticity, bool snapping) {
    if (!Check(target, "Punch") || !getter || !setter) return {};
    return Start(
        target, std::make_shared<detail::PunchTween>(std::move(getter), std::move(setter), punch, d,
                                                     vibrato, elasticity, snapping));
}

Tween Shake(Component* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
            float d, Vec3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    if (!Check(target, "Shake") || !getter || !setter) return {};
    // ShakeTween takes strength before duration, the reverse of this function's own order, so keep
    // the two apart when editing. The scene can be reached here because Check has already refused
    // a null target.
    return Start(target, std::make_shared<detail::ShakeTween>(
                             std::move(getter), std::move(setter), strength, d, vibrato, randomness,
                             snapping, fadeOut, target->scene().random()));
}

}  // namespace engine::tween
