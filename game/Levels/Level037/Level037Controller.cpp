/*
 * Counts the planks down and opens the room only on the call that brings the count to exactly
 * zero.
 */
#include "game/Levels/Level037/Level037Controller.h"

#include "game/Core/Room.h"

KH_REGISTER(Level037Controller) {
    type.Field("planksToRemove", &Level037Controller::planksToRemove);
    type.Method("RemovePlank", &Level037Controller::RemovePlank);
}

void Level037Controller::RemovePlank() {
    planksToRemove -= 1;
    if (planksToRemove == 0) Room::Open();
}
