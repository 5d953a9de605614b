// Room 037: the planks nailed across the door. Each one knocked away counts down; when the last
// is gone the room opens.
#pragma once

#include "engine/core/Behaviour.h"

class Level037Controller : public engine::Behaviour {
    KH_COMPONENT(Level037Controller, engine::Behaviour)

public:
    int planksToRemove = 3;  // planks still on the door

    void RemovePlank();
};
