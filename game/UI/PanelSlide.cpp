/*
 * Starts a vertical slide and returns its tween, so the caller can control it; `panel` must not be
 * null.
 */
#include "game/UI/PanelSlide.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

engine::Tween SlidePanelTo(engine::Transform* panel, float y, float duration) {
    if (auto* rect = panel->GetComponent<engine::RectTransform>())
        return engine::tween::AnchorPosY(rect, y, duration);
    return engine::tween::LocalMoveY(panel, y, duration);
}
