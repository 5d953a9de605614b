// Room 023: the four dials beside the door. Once every arrow points its way (after a turn has
// ended), the room opens; it opens once.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level023Arrow;

class Level023Controller : public engine::Behaviour {
    KH_COMPONENT(Level023Controller, engine::Behaviour)

public:
    std::vector<engine::Ref<Level023Arrow>> arrows;
    bool complete = false;

    void Check();
};
