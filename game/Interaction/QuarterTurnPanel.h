// The panel of a room's quarter-turn tiles. Its check, after each turn: with every tile at its
// required position the tiles switch off and the panel leaves as every solved panel does
// (Room::PanelLeaves: a spell, the slide away to the right with a whoosh, the room open). It
// leaves once, even when two tiles end their turns on a solved panel.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class QuarterTurnTile;

class QuarterTurnPanel : public engine::Behaviour {
    KH_COMPONENT(QuarterTurnPanel, engine::Behaviour)

public:
    std::vector<engine::Ref<QuarterTurnTile>> _elements;  // its tiles

    bool Solved() const;
    // Every tile right: the panel leaves and the room opens.
    void Check();

private:
    bool _leaving = false;
};
