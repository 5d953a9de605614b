// Room 030: the panel of lamp switches (its children). Once every switch is as the solution
// wants it, lit or dark, the switches stop taking taps, the panel shrinks away and the room
// opens.
#pragma once

#include "engine/core/Behaviour.h"

class Level030Controller : public engine::Behaviour {
    KH_COMPONENT(Level030Controller, engine::Behaviour)

public:
    static constexpr float SHRINK_TIME = 1;

    // Every switch among the children, in child order, lit exactly where the solution wants.
    bool Matches() const;
    // After a switch was turned: when everything matches, the panel closes and the room opens.
    void Check();
};
