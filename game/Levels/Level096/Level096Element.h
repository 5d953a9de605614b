// Room 096: one tile of the picture panel, a quarter turn anticlockwise at each tap; every turn
// that ends has the panel look at the picture.
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/QuarterTurnTile.h"

class Level096Minigame;

class Level096Element : public QuarterTurnTile {
    KH_COMPONENT(Level096Element, QuarterTurnTile)

public:
    static constexpr int ROOM = 96;

    engine::Ref<Level096Minigame> _controller;  // the panel

protected:
    void OnTurned() override;
};
