/*
 * Flips one square at a tap, redraws it and asks the grid whether the pattern is complete. The
 * grid owns the lock and both sprites, while the square owns its lit state and its collider, which
 * the grid switches through TurnOn and TurnOff.
 */
#include "game/Levels/Level073/Level073Cell.h"

#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Levels/Level073/Level073Minigame.h"

KH_REGISTER(Level073Cell) {
    type.Field("required", &Level073Cell::required);
    type.Field("controller", &Level073Cell::controller);
    type.Field("_activated", &Level073Cell::_activated);
}

void Level073Cell::Awake() {
    // Looked up in Awake because ShowState, first called from Start, needs the renderer.
    _renderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    _collider = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
}

void Level073Cell::Start() {
    // The picture follows the state the template gives, lit or not.
    ShowState();
}

void Level073Cell::TurnOn() {
    if (engine::Collider2D* collider = _collider.get()) collider->SetEnabled(true);
}

void Level073Cell::TurnOff() {
    if (engine::Collider2D* collider = _collider.get()) collider->SetEnabled(false);
}

void Level073Cell::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Level073Minigame* grid = Room::Required(*this, controller, "controller");
    if (!grid || grid->Locked()) return;
    Room::PlaySound("Pip");
    // Locked before the check and released only when it fails. A solved grid therefore stays
    // locked while it shrinks away.
    grid->Lock();
    _activated = !_activated;
    ShowState();
    if (!grid->Check()) grid->Unlock();
    Room::AdvanceHelp();
}

void Level073Cell::ShowState() {
    const Level073Minigame* grid = controller.get();
    engine::SpriteRenderer* picture = _renderer.get();
    if (!grid || !picture) return;
    const auto& sprite = _activated ? grid->activeSprite : grid->disabledSprite;
    // With no sprite set for this state the old picture stays, though the state itself has
    // changed.
    if (sprite) picture->sprite = sprite;
}
