/*
 * Works out the size and rectangle a sprite is drawn with. DrawSize picks the size by draw mode,
 * LocalRect places it around the pivot and applies flips, and WorldBounds carries that rectangle
 * into the world.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

KH_REGISTER(SpriteRenderer) {
    type.Field("sprite", &SpriteRenderer::sprite);
    type.Field("color", &SpriteRenderer::color);
    type.Field("flipX", &SpriteRenderer::flipX);
    type.Field("flipY", &SpriteRenderer::flipY);
    type.Field("drawMode", &SpriteRenderer::drawMode);
    type.Property<Vec2>("size", &SpriteRenderer::size, &SpriteRenderer::SetSize);
}

Vec2 SpriteRenderer::size() const {
    if (_sizeSet) return _size;
    return sprite ? sprite->size() : Vec2{};
}

Vec2 SpriteRenderer::DrawSize() const {
    if (drawMode == SpriteDrawMode::Simple) return sprite ? sprite->size() : Vec2{};
    return size();
}

Rect SpriteRenderer::LocalRect() const {
    const Vec2 s = DrawSize();
    const Vec2 pivot = sprite ? sprite->pivot() : Vec2{0.5f, 0.5f};
    Rect r{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    // Mirrors the span about 0: width 4 with pivot 0.25 covers -1 to 3, and flipped it covers -3
    // to 1.
    if (flipX) r.x = -(r.x + r.width);
    if (flipY) r.y = -(r.y + r.height);
    return r;
}

std::optional<Rect> SpriteRenderer::WorldBounds() const {
    const Rect r = LocalRect();
    const Mat4& m = transform()->localToWorldMatrix();
    // All four corners are needed, as under rotation any of them can be the outermost.
    const Vec3 corners[4] = {
        m.MultiplyPoint({r.xMin(), r.yMin(), 0}), m.MultiplyPoint({r.xMax(), r.yMin(), 0}),
        m.MultiplyPoint({r.xMax(), r.yMax(), 0}), m.MultiplyPoint({r.xMin(), r.yMax(), 0})};
    return Rect::Enclosing(std::begin(corners), std::end(corners));
}

}  // namespace engine
