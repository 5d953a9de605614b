/*
 * Looks up the object's transform, collider and sprite renderer in Awake before handing over to
 * OnAwake, and searches for the renderer again whenever the cached reference is empty.
 */
#include "game/Extra/Behaviours/CacheBehaviour.h"

#include "engine/core/GameObject.h"

namespace Extra::Behaviours {

KH_REGISTER(CacheBehaviour) {}

void CacheBehaviour::Awake() {
    _transform = transform();
    _collider2D = GetComponent<engine::Collider2D>();
    _spriteRendererCache = GetComponent<engine::SpriteRenderer>();
    OnAwake();
}

engine::SpriteRenderer* CacheBehaviour::_spriteRenderer() {
    if (engine::SpriteRenderer* cached = _spriteRendererCache.get()) return cached;
    _spriteRendererCache = GetComponent<engine::SpriteRenderer>();
    return _spriteRendererCache.get();
}

}  // namespace Extra::Behaviours
