// Room 099: one pipe tile of the panel over the door. A tap turns it a quarter on through its own
// number of positions: a straight pipe has two (across and upright), a bend four. When its turn
// ends the panel checks whether every pipe stands right.
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/QuarterTurnTile.h"

class Level099Minigame;

class Level099Element : public QuarterTurnTile {
    KH_COMPONENT(Level099Element, QuarterTurnTile)

public:
    static constexpr int ROOM = 99;

    engine::Ref<Level099Minigame> _controller;  // the panel

protected:
    void OnTurned() override;
};
