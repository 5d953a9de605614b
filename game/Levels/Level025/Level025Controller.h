// Room 025: the rails across the door. Once every ball rests at its rail's mark, the balls are
// held there (their colliders off), the rails fade with the door and the room opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level025Ball;

class Level025Controller : public engine::Behaviour {
    KH_COMPONENT(Level025Controller, engine::Behaviour)

public:
    static constexpr float FADE_TIME = 1;  // as long as the door takes

    std::vector<engine::Ref<Level025Ball>> balls;

    void Check();
};
