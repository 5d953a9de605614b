// Room 051: the signal line over the door. When every flag on it shows the pattern the note on
// the door asks for, the flags stop taking taps, a chime sounds and the door opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level051Flag;

class Level051Controller : public engine::Behaviour {
    KH_COMPONENT(Level051Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 51;

    std::vector<engine::Ref<Level051Flag>> flags;  // every flag on the line

    // Every flag hangs still showing its pattern (a line without flags never is).
    bool Solved() const;
    // Opens the room once solved; otherwise nothing.
    void Check();
};
