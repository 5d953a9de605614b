// Tweens of a transform: move, scale, rotate, punch and shake. Each returns a Tween that is
// already running (from the next frame) with the default ease; chain settings on it:
//
//   tween::LocalMoveY(popup, 0, 0.5f).SetEase(Ease::OutBack);
//   tween::LocalRotate(tile, {0, 0, 90.0f * r}, 0.4f).SetEase(Ease::InOutBack);
//   tween::ShakePosition(level, 1.0f, 0.2f).OnComplete([=] { level->SetLocalPosition({}); });
//
// Positions: Move* work in world space, LocalMove* in the parent's space. Scales are local.
// The target of every tween is the transform (KillTweens(transform) or on its object stops it).
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Component;
class Transform;

namespace tween {

enum class RotateMode {
    Fast,           // to the end angles, each axis the shortest way (at most 180°)
    FastBeyond360,  // to the end angles literally: from 0 to 720 turns twice
    WorldAxisAdd,   // turns by the given angles about the world axes, added to the rotation
    LocalAxisAdd,   // turns by the given angles about the object's own axes
};

Tween Move(Transform* t, Vec3 to, float duration);
Tween MoveX(Transform* t, float to, float duration);
Tween MoveY(Transform* t, float to, float duration);
Tween MoveZ(Transform* t, float to, float duration);
Tween LocalMove(Transform* t, Vec3 to, float duration);
Tween LocalMoveX(Transform* t, float to, float duration);
Tween LocalMoveY(Transform* t, float to, float duration);
Tween LocalMoveZ(Transform* t, float to, float duration);

Tween Scale(Transform* t, float uniform, float duration);  // every axis, depth too
Tween Scale(Transform* t, Vec3 to, float duration);
Tween ScaleX(Transform* t, float to, float duration);
Tween ScaleY(Transform* t, float to, float duration);
Tween ScaleZ(Transform* t, float to, float duration);

// Euler angles in degrees. Start angles are read in 0..360, so with FastBeyond360 a turn "to
// 0" from 270 goes back 270°. With an additive mode `angles` is the amount to turn.
Tween Rotate(Transform* t, Vec3 angles, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* t, Vec3 angles, float duration, RotateMode mode = RotateMode::Fast);

// Springs the local position, scale or rotation (degrees) towards `punch` and back, `vibrato`
// swings per second (at least two), each backward swing `elasticity` (0..1) of the forward one,
// dying away to exactly the start value. Linear time unless an ease is set.
Tween PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1, bool snapping = false);
Tween PunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform* t, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);

// Shakes the local position, scale or rotation through random offsets of at most `strength`
// (per axis with a Vec3), `vibrato` per second, each direction 180° from the last give or take
// up to `randomness` degrees; `snapping` rounds the moving axes to whole units; with `fadeOut`
// the offsets shrink to nothing. Ends exactly at the start value. A float strength shakes a
// position or scale in x and y only, and a rotation about the view axis (z) only.
Tween ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform* t, float duration, Vec3 strength, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(Transform* t, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

// Punch and shake of any Vec3 property (an interface element's anchored position, say), with
// `target` guarding the accessors as in TweenTo.
Tween Punch(Component* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
            Vec3 punch, float duration, int vibrato = 10, float elasticity = 1,
            bool snapping = false);
Tween Shake(Component* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
            float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
            bool snapping = false, bool fadeOut = true);

}  // namespace tween
}  // namespace engine
