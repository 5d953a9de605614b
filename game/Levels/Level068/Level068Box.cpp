/*
 * Once the box is used, plays the lock sound, shows the listed objects and moves the walkthrough
 * on.
 */
#include "game/Levels/Level068/Level068Box.h"

#include "engine/core/GameObject.h"
#include "game/Core/Room.h"

KH_REGISTER(Level068Box) {
    type.Field("objectsToOpen", &Level068Box::objectsToOpen);
}

void Level068Box::OnEntityUsed() {
    Room::PlaySound("OpenLock");
    for (const engine::Ref<engine::GameObject>& shown : objectsToOpen) Room::SetActive(shown, true);
    Room::AdvanceHelp();
}
