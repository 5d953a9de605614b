/*
 * Using the entity switches off the desk's own collider, shows the opened drawer with an unlocking
 * sound and advances the help.
 */
#include "game/Levels/Level065/Level065Table.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Core/Room.h"

KH_REGISTER(Level065Table) {
    type.Field("openedTable", &Level065Table::openedTable);
}

void Level065Table::OnEntityUsed() {
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    if (auto* opened = Room::Required(*this, openedTable, "openedTable")) opened->SetActive(true);
    Room::PlaySound("LockOpen");
    Room::AdvanceHelp();
}
