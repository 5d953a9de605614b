// Room 047: the open fridge. The mould full of water goes in, and the door shuts on it.
#pragma once

#include "game/Interaction/UseEntityBehaviour.h"

class Level047Fridge : public UseEntityBehaviour {
    KH_COMPONENT(Level047Fridge, UseEntityBehaviour)

public:
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float HELP_DELAY = 0.6f;

    bool placed = false;  // the mould of water is inside

protected:
    void OnEntityUsed() override;
};
