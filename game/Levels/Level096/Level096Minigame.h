// Room 096: the picture panel over the door, nine tiles of a little painting of a house, each
// turned a quarter at a tap. With every tile upright the tiles lock, a spell sounds and the panel
// slides away; the door opens.
#pragma once

#include "game/Interaction/QuarterTurnPanel.h"

class Level096Minigame : public QuarterTurnPanel {
    KH_COMPONENT(Level096Minigame, QuarterTurnPanel)

public:
    static constexpr int ROOM = 96;
};
