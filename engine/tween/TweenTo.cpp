/*
 * Builds a value tween from a getter, a setter and an end value and hands it to the scene's Tweens
 * system, which first advances it in the next frame. The Scene overload does the work; the
 * component and game object overloads check their target, borrow its scene and then tie the
 * returned handle to it. The property is not read here: the getter is called once the tween starts
 * up.
 */
#include "engine/tween/TweenTo.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace engine {

template <TweenValue T>
Tween TweenTo(Scene& scene, std::function<std::type_identity_t<T>()> getter,
              std::function<void(std::type_identity_t<T>)> setter, T endValue, float duration) {
    // ValueTween tolerates empty accessors, but it would start from T{} or write nothing, so they
    // are refused here.
    if (!getter || !setter) {
        Log::Warning("TweenTo: a getter and a setter are needed; no tween was made");
        return {};
    }
    return scene.System<Tweens>().Add(std::make_shared<detail::ValueTween<T>>(
        std::move(getter), std::move(setter), endValue, duration));
}

template <TweenValue T>
Tween TweenTo(Component* target, std::function<std::type_identity_t<T>()> getter,
              std::function<void(std::type_identity_t<T>)> setter, T endValue, float duration) {
    if (!target || !target->gameObject()) {
        Log::Warning("TweenTo: no target component; no tween was made");
        return {};
    }
    Tween t = TweenTo<T>(target->scene(), std::move(getter), std::move(setter), endValue, duration);
    // Setting the target after the tween was added is early enough, as no accessor runs before the
    // next frame.
    return t.SetTarget(target);
}

template <TweenValue T>
Tween TweenTo(GameObject* target, std::function<std::type_identity_t<T>()> getter,
              std::function<void(std::type_identity_t<T>)> setter, T endValue, float duration) {
    if (!target) {
        Log::Warning("TweenTo: no target object; no tween was made");
        return {};
    }
    Tween t = TweenTo<T>(target->scene(), std::move(getter), std::move(setter), endValue, duration);
    return t.SetTarget(target);
}

// The template bodies are visible only here, so a new value type needs a line in this list, one in
// the header's extern list and a place in the TweenValue concept.
#define KH_TWEEN_TO_INSTANTIATE(T)                                                                \
    template Tween TweenTo<T>(Component*, std::function<T()>, std::function<void(T)>, T, float);  \
    template Tween TweenTo<T>(GameObject*, std::function<T()>, std::function<void(T)>, T, float); \
    template Tween TweenTo<T>(Scene&, std::function<T()>, std::function<void(T)>, T, float);
KH_TWEEN_TO_INSTANTIATE(float)
KH_TWEEN_TO_INSTANTIATE(Vec2)
KH_TWEEN_TO_INSTANTIATE(Vec3)
KH_TWEEN_TO_INSTANTIATE(Color)
#undef KH_TWEEN_TO_INSTANTIATE

}  // namespace engine
