/*
 * Registers the draw-order fields by name and turns the optional world rectangle into a flat box
 * given as centre and size.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace engine {

KH_REGISTER(Renderer) {
    type.Field("sortingLayer", &Renderer::sortingLayer);
    type.Field("sortingOrder", &Renderer::sortingOrder);
}

Bounds Renderer::bounds() const {
    const Vec3 p = transform()->position();
    const auto r = WorldBounds();
    if (!r) return {p, {}};
    return {{r->center().x, r->center().y, p.z}, {r->width, r->height, 0}};
}

}  // namespace engine
