// Fades and colour changes of anything with a colour (color() / SetColor(Color)) or an opacity
// (alpha() / SetAlpha(float)): sprites, images, texts, canvas groups.
//
//   tween::Fade(cover, 1, 0.5f).OnComplete([this] { OnCoverOpaque(); });
//   tween::ColorTo(sprite, Color{1, 0.8f, 0.8f}, 0.2f);
//
// ColorTo moves all four channels; a fade of a coloured thing moves only its alpha.
#pragma once

#include <concepts>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenTo.h"

namespace engine::tween {

template <class C>
concept HasColor = std::derived_from<C, Component> && requires(C* c, Color k) {
    { c->color() } -> std::convertible_to<Color>;
    c->SetColor(k);
};

template <class C>
concept HasAlpha = std::derived_from<C, Component> && requires(C* c, float a) {
    { c->alpha() } -> std::convertible_to<float>;
    c->SetAlpha(a);
};

template <HasColor C>
Tween ColorTo(C* target, Color to, float duration) {
    return TweenTo<Color>(
        static_cast<Component*>(target), [target] { return Color(target->color()); },
        [target](Color c) { target->SetColor(c); }, to, duration);
}

template <class C>
requires HasAlpha<C> || HasColor<C> Tween Fade(C* target, float alpha, float duration) {
    if constexpr (HasAlpha<C>) {
        return TweenTo<float>(
            static_cast<Component*>(target), [target] { return float(target->alpha()); },
            [target](float a) { target->SetAlpha(a); }, alpha, duration);
    } else {
        return TweenTo<float>(
            static_cast<Component*>(target), [target] { return Color(target->color()).a; },
            [target](float a) {
                Color c = target->color();
                c.a = a;
                target->SetColor(c);
            },
            alpha, duration);
    }
}

}  // namespace engine::tween
