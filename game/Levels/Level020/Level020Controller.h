// Room 020: the colour square over the door, five by five cells each holding a ball. Two cells
// tapped one after the other swap their balls. A ball that is the only one of its kind in its
// row and in its column dims and gets a check mark; once all 25 are marked the square shrinks
// away and the door opens. Each kind of ball has its own colour and its own white sign (star,
// triangle, square, cross, moon), so the square can be solved without telling colours apart.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level020Cell;

class Level020Controller : public engine::Behaviour {
    KH_COMPONENT(Level020Controller, engine::Behaviour)

public:
    static constexpr int SIZE = 5;
    static constexpr float MARK_TIME = 0.5f;  // a ball's fade as it is marked or unmarked
    static constexpr float MARKED_ALPHA = 0.5f;
    static constexpr float AWAY_TIME = 1;  // the square's shrink

    std::vector<engine::Ref<Level020Cell>> cells;  // the cells, row by row
    engine::Ref<Level020Cell> selectedCell;        // the first of a pair, or none

    // A cell whose ball has shrunk to show it is chosen: the first of a pair waits, the second
    // swaps balls with it.
    void SelectCell(Level020Cell* cell);
    // Marks every cell whose ball is alone of its kind in its row and its column; with all of
    // them marked the square goes and the room opens.
    void Check();
    // Child `x` + 5 `y`: column x, row y.
    Level020Cell* GetCellByMatrixCoordinates(int x, int y) const;
    // Whether the ball at column x, row y is the only one of its kind in its row and column.
    bool IsCorrect(int x, int y) const;
    // The square is complete and on its way: no more taps count.
    bool Solved() const { return _solved; }

protected:
    void Start() override;

private:
    bool _solved = false;
};
