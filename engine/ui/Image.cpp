/*
 * Decides where a sprite is drawn inside the element's rectangle and how large the element would
 * like to be. Both results are computed on demand from the sprite and the RectTransform.
 */
#include "engine/ui/Image.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

KH_REGISTER(Image) {
    type.Field("sprite", &Image::sprite);
    type.Field("imageType", &Image::imageType);
    type.Field("preserveAspect", &Image::preserveAspect);
    type.Field("fillCenter", &Image::fillCenter);
    type.Method("SetNativeSize", &Image::SetNativeSize);
}

Rect Image::DrawRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (!preserveAspect || imageType != ImageType::Simple || !sprite || r.width <= 0 ||
        r.height <= 0)
        return r;
    const Vec2 s = sprite->pixelSize();
    if (s.x <= 0 || s.y <= 0) return r;
    const float spriteRatio = s.x / s.y;
    const Vec2 pivot = rt->pivot();
    // The sprite is wider than the box, so the width limits it. A 200x100 sprite in a 100x100 box
    // becomes 100x50, and a pivot of 0.5 moves it up by 25.
    if (spriteRatio > r.width / r.height) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // With the anchors together their span is zero, so sizeDelta alone is the size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite->pixelSize());
}

Vec2 Image::PreferredSize() const {
    return sprite ? sprite->pixelSize() : Vec2{};
}

}  // namespace engine
