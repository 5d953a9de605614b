// Room 043: the place of the television's cable, a dashed line down the wall to the socket. The
// cable from the bar used on it is laid there: the laid cable fades in and the place is done.
#pragma once

#include "game/Interaction/UseEntityBehaviour.h"

class Level043Wire : public UseEntityBehaviour {
    KH_COMPONENT(Level043Wire, UseEntityBehaviour)

public:
    static constexpr float FADE_TIME = 1;
    static constexpr float HELP_DELAY = 1.1f;

    bool placed = false;  // the cable is laid

protected:
    void OnEntityUsed() override;
};
