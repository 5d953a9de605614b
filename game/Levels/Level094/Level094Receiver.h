// Room 094: the light inlet of a mirror. Hit by a beam, it sends the light on through the
// mirror's outlets, whatever side the beam came from.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level094Source;

class Level094Receiver : public engine::Behaviour {
    KH_COMPONENT(Level094Receiver, engine::Behaviour)

public:
    static constexpr int ROOM = 94;

    std::vector<engine::Ref<Level094Source>> _linkedSource;  // the mirror's outlets, in order

    void Hit();
};
