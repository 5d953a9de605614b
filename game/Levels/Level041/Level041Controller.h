// Room 041: the switchboard over the door, six rows of four wire pieces. Power comes in at the
// top right (the fixed feed) into the third piece of the top row through its right side and into
// the last piece of the second row through its top; from there it runs through every open side
// that meets an open side, and a lamp socket it reaches from above lights its lamp. With every
// lamp lit the board buzzes and shrinks away, and the room opens. The board starts shrunk: the
// fuse box shows it (ShowMinigame).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class Level041Cell;

class Level041Controller : public engine::Behaviour {
    KH_COMPONENT(Level041Controller, engine::Behaviour)

public:
    static constexpr int COLUMNS = 4;
    static constexpr int ROWS = 6;
    static constexpr float SCALE_TIME = 1;

    std::vector<engine::Ref<Level041Cell>> cells;  // row by row from the top: children 0..23
    std::vector<engine::Ref<engine::GameObject>> contacts;  // the lamps to light
    std::string successSound;                              // not played: "Electricity" is

    // The piece at a place, or null off the board.
    Level041Cell* CellAt(int row, int column) const;
    // Traces the current afresh after a turn; every lamp lit opens the room.
    void CheckPuzzle();
    // The current entering the piece at (row, column) through `side`, and on from there.
    void CheckCellByDirection(int row, int column, int side);
    void ShowMinigame();

protected:
    void Start() override;

private:
    void TraceCurrent();  // lamps out, then lit where the current reaches
    void ClearUsage();
    bool _solved = false;
};
