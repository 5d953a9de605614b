/*
 * Resizes a RectTransform to a width-to-height ratio, working from the rectangles as they stand
 * when SetLayout runs. The single-axis modes derive one side from the other, while the two parent
 * modes anchor to the parent's corners and express the result as a difference from its size.
 * Changing the mode or the ratio only stores it; the next SetLayout applies it.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/ComponentQuery.h"
#include "engine/ui/RectTransform.h"

namespace engine {

KH_REGISTER(AspectRatioFitter) {
    type.Field("aspectMode", &AspectRatioFitter::aspectMode);
    type.Property<float>("aspectRatio", &AspectRatioFitter::aspectRatio,
                         &AspectRatioFitter::SetAspectRatio);
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // SetLayout divides by the ratio, so zero and negative values are raised to 0.001.
    _aspectRatio = std::max(ratio, 0.001f);
}

void AspectRatioFitter::SetLayout() {
    RectTransform* rt = FindComponent<RectTransform>(*gameObject());
    if (!rt) return;
    const float ratio = _aspectRatio;
    switch (aspectMode) {
        case AspectMode::None:
            return;
        case AspectMode::HeightControlsWidth:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                          rt->rect().height * ratio);
            return;
        case AspectMode::WidthControlsHeight:
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt->rect().width / ratio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const RectTransform* parent = rt->parentRect();
            const Vec2 p = parent ? parent->rect().size() : Vec2{};
            // Stretched over the parent, then shrunk (fit) or grown (envelope) along one axis.
            Vec2 delta{0, 0};
            // With a 200 x 100 parent and ratio 1, fit takes delta.x = 100 - 200 = -100, giving
            // 100 x 100; envelope takes delta.y = 200 - 100 = 100, giving 200 x 200.
            const bool parentWider = p.y * ratio < p.x;
            if (parentWider != (aspectMode == AspectMode::FitInParent))
                delta.y = p.x / ratio - p.y;
            else
                delta.x = p.y * ratio - p.x;
            // Each setter is called only on a difference, so a settled layout writes nothing.
            if (rt->anchorMin() != Vec2{0, 0} || rt->anchorMax() != Vec2{1, 1})
                rt->SetAnchors({0, 0}, {1, 1});
            if (rt->sizeDelta() != delta) rt->SetSizeDelta(delta);
            if (rt->anchoredPosition() != Vec2{0, 0}) rt->SetAnchoredPosition({0, 0});
            return;
        }
    }
}

}  // namespace engine
