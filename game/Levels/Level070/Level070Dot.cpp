/*
 * Tells whether a point lies on the dot and switches its sprite between two colours. Awake caches
 * the renderer and collider the other methods use; without a renderer the colour calls do nothing,
 * and without a collider no point is on the dot.
 */
#include "game/Levels/Level070/Level070Dot.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

KH_REGISTER(Level070Dot) {
    type.Field("_colorActive", &Level070Dot::_colorActive);
    type.Field("_colorInactive", &Level070Dot::_colorInactive);
    type.Field("_renderer", &Level070Dot::_renderer);
    type.Field("_collider", &Level070Dot::_collider);
}

void Level070Dot::Awake() {
    _renderer = GetComponent<engine::SpriteRenderer>();
    _collider = GetComponent<engine::Collider2D>();
    // Follows the lookup above, since Deactivate colours through _renderer.
    Deactivate();  // the board starts with every dot idle
}

bool Level070Dot::Overlap(engine::Vec2 point) const {
    const engine::Collider2D* collider = _collider.get();
    return collider && collider->OverlapPoint(point);
}

void Level070Dot::Activate() {
    if (engine::SpriteRenderer* renderer = _renderer.get()) renderer->color = _colorActive;
}

void Level070Dot::Deactivate() {
    if (engine::SpriteRenderer* renderer = _renderer.get()) renderer->color = _colorInactive;
}
