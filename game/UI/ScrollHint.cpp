/*
 * Checks after each frame's updates whether the scroll view has more below, and switches the hint
 * to match.
 */
#include "game/UI/ScrollHint.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

KH_REGISTER(ScrollHint) {
    type.Field("scrollRect", &ScrollHint::scrollRect);
    type.Field("hint", &ScrollHint::hint);
}

namespace {
constexpr float AT_THE_END = 0.02f;  // normalized: the last few units count as the end
}

bool ScrollHint::MoreBelow() const {
    const engine::ScrollRect* scroll = scrollRect.get();
    const engine::RectTransform* view = scroll ? scroll->viewRect() : nullptr;
    if (!scroll || !view || !scroll->content) return false;
    // One unit of slack absorbs rounding: in a view 400 high, content of 401 shows no hint.
    if (scroll->content->rect().height <= view->rect().height + 1) return false;
    // The position falls towards 0 at the bottom, so 0.02 or less counts as the end.
    return scroll->verticalNormalizedPosition() > AT_THE_END;
}

void ScrollHint::LateUpdate() {
    engine::GameObject* sign = hint.get();
    if (!sign) return;
    const bool shown = MoreBelow();
    if (sign->activeSelf() != shown) sign->SetActive(shown);
}
