/*
 * Handles the item's use on the door: a sound, then the separate dynamite object is activated and
 * the help advances.
 */
#include "game/Levels/Level034/Level034Door.h"

#include "engine/core/GameObject.h"
#include "game/Core/Room.h"

KH_REGISTER(Level034Door) {
    type.Field("dynamite", &Level034Door::dynamite);
}

void Level034Door::OnEntityUsed() {
    Room::PlaySound("WindShort");
    if (auto* placed = Room::Required(*this, dynamite, "dynamite")) placed->SetActive(true);
    Room::AdvanceHelp();
}
