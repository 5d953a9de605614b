// Base of the second generation of room behaviours: keeps its own transform, 2D collider and
// sprite renderer at hand. The lifecycle hooks (Start, OnEnable, OnDisable, Update) are the
// behaviour's own and stay empty here; Awake fills the cache and is closed, so a subclass's own
// creation step goes in OnAwake.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Extra::Behaviours {

class CacheBehaviour : public engine::Behaviour {
    KH_COMPONENT(CacheBehaviour, engine::Behaviour)

public:
    // The cached renderer while it lives; otherwise the one on the object now (cached again).
    engine::SpriteRenderer* _spriteRenderer();

protected:
    void Awake() final;
    // Right after the cache is filled.
    virtual void OnAwake() {}

    engine::Ref<engine::SpriteRenderer> _spriteRendererCache;
    engine::Transform* _transform = nullptr;
    engine::Ref<engine::Collider2D> _collider2D;
};

}  // namespace Extra::Behaviours
