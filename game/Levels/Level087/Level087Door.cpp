#include "game/Levels/Level087/Level087Door.h"

#include "game/Core/Room.h"

KH_REGISTER(Level087Door) {}

void Level087Door::OnEntityUsed() {
    Room::Open();
    // The walkthrough's last frame is the key used on the door.
    Room::AdvanceHelp();
}
