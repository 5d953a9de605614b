/*
 * Opens the room once: each Check gives up at the first arrow that is missing or not Valid, and
 * complete stops later calls.
 */
#include "game/Levels/Level023/Level023Controller.h"

#include "game/Core/Room.h"
#include "game/Levels/Level023/Level023Arrow.h"

KH_REGISTER(Level023Controller) {
    type.Field("arrows", &Level023Controller::arrows);
    type.Field("complete", &Level023Controller::complete);
}

void Level023Controller::Check() {
    if (complete) return;
    for (const auto& arrow : arrows)
        if (!arrow || !arrow->Valid()) return;
    complete = true;
    Room::Open();
}
