/*
 * Gives visible elements their shared lookups and the default hit test, which succeeds only if a
 * RectTransform exists and contains the point. The RectTransform is searched for on each call, not
 * stored.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/ComponentQuery.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

KH_REGISTER(Graphic) {
    type.Field("color", &Graphic::color);
    type.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return FindComponent<RectTransform>(*gameObject());
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(*gameObject());
}

bool Graphic::Raycast(Vec3 worldPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(worldPoint);
}

}  // namespace engine
