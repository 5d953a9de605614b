/*
 * Subscribes to the shovel's OnPicked while enabled and turns the water collider on when it fires.
 * OnEnable and OnDisable work as a pair through `_listenedTo`, so a later change of
 * `_shovelEntity` does not upset the removal.
 */
#include "game/Levels/Level031/Level031Water.h"

#include "engine/core/Delegate.h"
#include "engine/physics/Collider2D.h"
#include "game/Interaction/Entity.h"

KH_REGISTER(Level031Water) {
    type.Field("_shovelEntity", &Level031Water::_shovelEntity);
    type.Field("_waterCollider", &Level031Water::_waterCollider);
}

void Level031Water::OnEnable() {
    _listenedTo = _shovelEntity;
    if (Entity* shovel = _listenedTo.get())
        shovel->OnPicked.Add(engine::Delegate<>::Bind(this, &Level031Water::OnShovelPicked));
}

void Level031Water::OnDisable() {
    // Binding the same object and method again names the subscription made in OnEnable.
    if (Entity* shovel = _listenedTo.get())
        shovel->OnPicked.Remove(engine::Delegate<>::Bind(this, &Level031Water::OnShovelPicked));
    _listenedTo = {};
}

void Level031Water::OnShovelPicked() {
    if (engine::Collider2D* collider = _waterCollider.get()) collider->SetEnabled(true);
}
