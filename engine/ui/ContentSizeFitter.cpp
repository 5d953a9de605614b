/*
 * Resizes the object's own RectTransform along each constrained axis to a length asked of a
 * sibling component. The sources are tried in a fixed order: enabled layout group, image, text. An
 * axis left Unconstrained is not touched.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/render/ComponentQuery.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

KH_REGISTER(ContentSizeFitter) {
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    type.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

namespace {
// The first enabled layout group decides alone, even if an image or text is also present.
float ContentSize(const GameObject& o, int axis, FitMode mode) {
    for (const auto& c : o.components())
        if (const LayoutGroup* g = ComponentAs<LayoutGroup>(c.get()); g && g->enabled())
            return mode == FitMode::MinSize ? g->MinSize(axis) : g->PreferredSize(axis);
    if (mode == FitMode::MinSize) return 0;  // pictures and texts can shrink to nothing
    // An enabled image without a sprite answers zero here, and the text is then not consulted.
    if (const Image* img = FindComponent<Image>(o); img && img->enabled()) {
        const Vec2 s = img->PreferredSize();
        return axis == 0 ? s.x : s.y;
    }
    if (const Text* text = FindComponent<Text>(o); text && text->enabled()) {
        const Vec2 s = text->PreferredSize();
        return axis == 0 ? s.x : s.y;
    }
    return 0;
}
}  // namespace

void ContentSizeFitter::SetLayout() {
    RectTransform* rt = FindComponent<RectTransform>(*gameObject());
    if (!rt) return;
    // Width first: a wrapped text or a flexible grid needs it to know its height.
    if (horizontalFit != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                      ContentSize(*gameObject(), 0, horizontalFit));
    // Measured only after the width was applied, because a flexible grid counts its columns from
    // the current rectangle.
    if (verticalFit != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                      ContentSize(*gameObject(), 1, verticalFit));
}

}  // namespace engine
