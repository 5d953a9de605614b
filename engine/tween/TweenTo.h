// Tweens any float, Vec2, Vec3 or Color property through a getter and a setter:
//
//   TweenTo(group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); },
//           1.0f, 0.5f);
//
// The target (a component or game object) gives the scene whose clock runs the tween, is what
// KillTweens matches, and guards the setter: once it is destroyed the tween is dropped without
// another call. T is taken from the end value, so the accessors may be lambdas.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Component;
class GameObject;
class Scene;

template <TweenValue T>
Tween TweenTo(Component* target, std::function<std::type_identity_t<T>()> getter,
              std::function<void(std::type_identity_t<T>)> setter, T endValue, float duration);
template <TweenValue T>
Tween TweenTo(GameObject* target, std::function<std::type_identity_t<T>()> getter,
              std::function<void(std::type_identity_t<T>)> setter, T endValue, float duration);
// A tween with no target (a value owned by a system, say): nothing guards the accessors, so
// they must stay valid as long as the tween runs.
template <TweenValue T>
Tween TweenTo(Scene& scene, std::function<std::type_identity_t<T>()> getter,
              std::function<void(std::type_identity_t<T>)> setter, T endValue, float duration);

#define KH_TWEEN_TO_EXTERN(T)                                                                    \
    extern template Tween TweenTo<T>(Component*, std::function<T()>, std::function<void(T)>, T,  \
                                     float);                                                     \
    extern template Tween TweenTo<T>(GameObject*, std::function<T()>, std::function<void(T)>, T, \
                                     float);                                                     \
    extern template Tween TweenTo<T>(Scene&, std::function<T()>, std::function<void(T)>, T, float);
KH_TWEEN_TO_EXTERN(float)
KH_TWEEN_TO_EXTERN(Vec2)
KH_TWEEN_TO_EXTERN(Vec3)
KH_TWEEN_TO_EXTERN(Color)
#undef KH_TWEEN_TO_EXTERN

}  // namespace engine
