/*
 * Opens the room and then advances the help when the base class reports the item used.
 */
#include "game/Levels/Level002/Level002Door.h"

#include "game/Core/Room.h"

KH_REGISTER(Level002Door) {}

void Level002Door::OnStart() {
    if (Room::IsPlaying(ROOM)) Room::ShowTutorial("Tutorial.Intro02", "Tutorial.Intro03");
}

void Level002Door::OnEntityUsed() {
    Room::Open();
    Room::AdvanceHelp();
}
