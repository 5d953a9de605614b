// Room 068: the picture frame on the wall. When every part of the picture has flown into its
// place the door opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level068PuzzlePart;

class Level068Controller : public engine::Behaviour {
    KH_COMPONENT(Level068Controller, engine::Behaviour)

public:
    std::vector<engine::Ref<Level068PuzzlePart>> parts;  // every part of the picture

    // Opens the room once every part is in its place; otherwise nothing.
    void Check();
    // Every part is in its place (a missing part never is).
    bool Solved() const;
};
