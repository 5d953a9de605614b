/*
 * Draws a piece by its sprite's height alone: Awake looks up the renderer, SetLength writes the
 * clamped height and keeps the width, and Length reads the height back. With no renderer, setting
 * does nothing and the length is 0.
 */
#include "game/Levels/Level084/Level084Line.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

KH_REGISTER(Level084Line) {
    type.Field("_spriteComponent", &Level084Line::_spriteComponent);
}

void Level084Line::Awake() {
    _spriteComponent = GetComponent<engine::SpriteRenderer>();
}

void Level084Line::SetLength(float length) {
    engine::SpriteRenderer* sprite = _spriteComponent.get();
    if (!sprite) return;
    const engine::Vec2 size = sprite->size();
    sprite->SetSize({size.x, std::clamp(length, MIN_LENGTH, MAX_LENGTH)});
}

float Level084Line::Length() const {
    const engine::SpriteRenderer* sprite = _spriteComponent.get();
    return sprite ? sprite->size().y : 0;
}
