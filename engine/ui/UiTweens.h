// Tweens of interface elements, on top of the tween library: fades of graphics and canvas
// groups, colour changes, and moves of the anchored position.
//
//   tween::Fade(levelsGroup, 1, 0.5f).OnComplete([this] { StartPulse(); });
//   tween::AnchorPosY(dialog, 800, 0.5f).SetEase(Ease::InBack);
//
// A fade of a graphic moves only its alpha; ColorTo moves all four channels.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenTo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

inline Tween Fade(Graphic* g, float alpha, float duration) {
    return TweenTo<float>(
        static_cast<Component*>(g), [g] { return g->color.a; }, [g](float a) { g->color.a = a; },
        alpha, duration);
}

inline Tween ColorTo(Graphic* g, Color to, float duration) {
    return TweenTo<Color>(
        static_cast<Component*>(g), [g] { return g->color; }, [g](Color c) { g->color = c; }, to,
        duration);
}

inline Tween Fade(CanvasGroup* group, float alpha, float duration) {
    return TweenTo<float>(
        static_cast<Component*>(group), [group] { return group->alpha; },
        [group](float a) { group->alpha = a; }, alpha, duration);
}

inline Tween AnchorPos(RectTransform* rt, Vec2 to, float duration) {
    return TweenTo<Vec2>(
        static_cast<Component*>(rt), [rt] { return rt->anchoredPosition(); },
        [rt](Vec2 p) { rt->SetAnchoredPosition(p); }, to, duration);
}

inline Tween AnchorPosX(RectTransform* rt, float to, float duration) {
    return TweenTo<float>(
        static_cast<Component*>(rt), [rt] { return rt->anchoredPosition().x; },
        [rt](float x) {
            rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
        },
        to, duration);
}

inline Tween AnchorPosY(RectTransform* rt, float to, float duration) {
    return TweenTo<float>(
        static_cast<Component*>(rt), [rt] { return rt->anchoredPosition().y; },
        [rt](float y) {
            rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
        },
        to, duration);
}

}  // namespace engine::tween
