// Fades and colour changes of world renderers, on top of the tween library:
//
//   tween::Fade(doorSprite, 0, 1).OnComplete([this] { CompleteLevel(); });
//   tween::ColorTo(label, Color{1, 0.3f, 0.3f}, 0.2f);
//
// A fade moves only the alpha; ColorTo moves all four channels. Needs engine_tween.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TweenTo.h"

namespace engine::tween {

namespace detail_render {
template <class R>
Tween FadeColorField(R* r, float alpha, float duration) {
    return TweenTo<float>(
        static_cast<Component*>(r), [r] { return r->color.a; }, [r](float a) { r->color.a = a; },
        alpha, duration);
}
template <class R>
Tween ColorField(R* r, Color to, float duration) {
    return TweenTo<Color>(
        static_cast<Component*>(r), [r] { return r->color; }, [r](Color c) { r->color = c; }, to,
        duration);
}
}  // namespace detail_render

inline Tween Fade(SpriteRenderer* sprite, float alpha, float duration) {
    return detail_render::FadeColorField(sprite, alpha, duration);
}
inline Tween ColorTo(SpriteRenderer* sprite, Color to, float duration) {
    return detail_render::ColorField(sprite, to, duration);
}
inline Tween Fade(TextLabel* label, float alpha, float duration) {
    return detail_render::FadeColorField(label, alpha, duration);
}
inline Tween ColorTo(TextLabel* label, Color to, float duration) {
    return detail_render::ColorField(label, to, duration);
}

}  // namespace engine::tween
