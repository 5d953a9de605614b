// Room 091: the grimy picture on the wall. Wiped with the rag it shows its hint (its animation
// clears the grime).
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/UseEntityBehaviour.h"

namespace engine {
class Animator;
}

class Level091Paper : public UseEntityBehaviour {
    KH_COMPONENT(Level091Paper, UseEntityBehaviour)

public:
    static constexpr int ROOM = 91;
    static constexpr float HELP_DELAY = 3;

    engine::Ref<engine::Animator> _animator;  // the hint picture's animation

protected:
    void OnEntityUsed() override;
};
