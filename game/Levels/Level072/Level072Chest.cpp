/*
 * Shows the open lid once the item is used on the chest and turns the chest's collider off; the
 * sound and help step follow even when a reference is unset.
 */
#include "game/Levels/Level072/Level072Chest.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Core/Room.h"

KH_REGISTER(Level072Chest) {
    type.Field("openedChest", &Level072Chest::openedChest);
    type.Field("collider2d", &Level072Chest::collider2d);
}

void Level072Chest::OnEntityUsed() {
    if (auto* opened = Room::Required(*this, openedChest, "openedChest")) opened->SetActive(true);
    if (auto* collider = collider2d.get()) collider->SetEnabled(false);
    Room::PlaySound("Creak");
    Room::AdvanceHelp();
}
