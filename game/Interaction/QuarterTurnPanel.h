// The panel of a room's quarter-turn tiles. Its check, after each turn: with every tile at its
// required position the tiles switch off, a spell sounds, and a second later the panel slides
// away to the right (a whoosh as it goes); when it is gone the room opens. It leaves once, even
// when two tiles end their turns on a solved panel.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class QuarterTurnTile;

class QuarterTurnPanel : public engine::Behaviour {
    KH_COMPONENT(QuarterTurnPanel, engine::Behaviour)

public:
    static constexpr float LEAVE_DELAY = 1.0f;
    static constexpr float LEAVE_TIME = 1.0f;
    static constexpr float LEAVE_X = 10;  // local x the solved panel slides to

    std::vector<engine::Ref<QuarterTurnTile>> _elements;  // its tiles

    bool Solved() const;
    // Every tile right: the panel leaves and the room opens.
    void Check();

private:
    bool _leaving = false;
};
