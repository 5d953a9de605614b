// Room 099: the pipe panel over the door, three by three tiles between an inlet on the left and
// the lock's pipe on the right. With every tile at its position the pipe runs through, the tiles
// take no more taps, the panel slides away and the door opens (the kit's quarter-turn panel).
#pragma once

#include "game/Interaction/QuarterTurnPanel.h"

class Level099Minigame : public QuarterTurnPanel {
    KH_COMPONENT(Level099Minigame, QuarterTurnPanel)

public:
    static constexpr int ROOM = 99;
};
