// Room 050: the picture board over the door, a grid of tiles each showing a piece of one
// picture, turned and out of place. Tap a tile to pick it, tap it again to turn it a quarter,
// tap another to swap the two pieces. Once every tile shows its own piece upright the board
// shrinks away and the door behind it opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level050Cell;

class Level050Controller : public engine::Behaviour {
    KH_COMPONENT(Level050Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 50;
    static constexpr float AWAY_TIME = 1;  // seconds of the board's shrink

    engine::Ref<Level050Cell> selectedCell;        // the picked tile, or none
    std::vector<engine::Ref<Level050Cell>> cells;  // every tile of the board
    bool locked = false;                           // a tile shrinks or grows: taps are ignored

    // A tap on a tile: picks it, turns it (tapped again) or swaps it with the picked one.
    void SelectCell(Level050Cell* target);
    // With every tile valid: "Success", the board shrinks away and the room opens.
    void Check();
    // A tile has grown back: the picture is checked and the board takes taps again.
    void Deselected();
    // Every tile shows its own piece upright.
    bool Solved() const;
    // The picture is whole and the board on its way.
    bool done() const { return _done; }

private:
    bool _done = false;
};
