/*
 * Opens the room once each listed part is placed; a part calls Check as it lands, so the last
 * landing opens it.
 */
#include "game/Levels/Level068/Level068Controller.h"

#include "game/Core/Room.h"
#include "game/Levels/Level068/Level068PuzzlePart.h"

KH_REGISTER(Level068Controller) {
    type.Field("parts", &Level068Controller::parts);
    type.Method("Check", &Level068Controller::Check);
}

bool Level068Controller::Solved() const {
    // An empty list would otherwise pass the loop as solved.
    if (parts.empty()) return false;
    for (const engine::Ref<Level068PuzzlePart>& part : parts)
        if (!part || !part->Placed()) return false;
    return true;
}

void Level068Controller::Check() {
    if (!Solved()) return;
    Room::PlaySound("Success");
    Room::Open();
}
