// Room 083: the sliding pipe board, sixteen places in four rows of four (place p in column p % 4,
// row p / 4 from the bottom) with fifteen tiles and a gap. It waits off to the side until the
// hatch brings it in; when it first shows, fourteen fixed slides scramble the template's solved
// layout. A tap slides a tile next to the gap into it. Once a pipe runs unbroken from the inlet
// at the left of place 8 to the outlet under place 2, the board slides away and the door opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Levels/Level083/Level083Cell.h"

namespace engine {
class Collider2D;
}

class Level083Controller : public engine::Behaviour {
    KH_COMPONENT(Level083Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 83;
    static constexpr int SIZE = 4;
    static constexpr int CELLS = SIZE * SIZE;
    static constexpr int INLET = 8;   // fed through its left side
    static constexpr int OUTLET = 2;  // drains through its bottom side
    static constexpr int SEARCH_DEPTH = 32;
    // The tiles tapped to scramble the board, by the place they stand at when their turn comes.
    static constexpr int SCRAMBLE[] = {2, 6, 5, 4, 8, 9, 13, 12, 8, 4, 0, 1, 2, 6};
    static constexpr float SHOW_TIME = 1.0f;
    static constexpr float SHOW_HELP_DELAY = 1.1f;
    static constexpr float SLIDE_TIME = 0.3f;
    static constexpr float SLIDE_BACK_TIME = 0.31f;
    static constexpr float LEAVE_DELAY = 0.5f;
    static constexpr float LEAVE_TIME = 1.0f;
    static constexpr float LEAVE_X = -5.0f;

    std::vector<engine::Ref<Level083Cell>> cells;    // by place; swapped as tiles move
    bool Busy = false;                               // sliding in or a tile sliding: no taps
    engine::Ref<engine::Collider2D> buttonCollider;  // the hatch that brings the board

    // Brings the board in (bound to the hatch in the template).
    void Show();
    // Slides `targetCell` into the gap beside it (right, left, above, below: the first that is
    // the gap); nothing when there is none. `fast`: at once, without a sound or a check.
    void FlipCell(Level083Cell* targetCell, bool fast);
    void SwitchCells(int cellLeftIndex, int cellRightIndex, bool fast);
    // A pipe runs from the inlet to the outlet: the board goes and the door opens.
    void Check();
    // Whether the pipe entering `cell` through `incomeDirection` leads on to the outlet, within
    // the search depth counted from `iteration`.
    bool CheckConnections(const Level083Cell* cell, Level083Cell::Direction incomeDirection,
                          int iteration) const;
    // The place of a tile, or -1.
    int GetCellID(const Level083Cell* cell) const;
    // The tile at the place beside `cell` in `direction`, or null at the edge.
    Level083Cell* GetCellByDirection(const Level083Cell* cell,
                                     Level083Cell::Direction direction) const;
    // The place beside `place` in `direction`, or -1 at the edge.
    static int Neighbour(int place, Level083Cell::Direction direction);

protected:
    void Awake() override;

private:
    Level083Cell* At(int place) const;
    bool _solved = false;
};
