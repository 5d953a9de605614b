// Room 048: the token board over the door. The first tap picks a token up (it shrinks a little),
// the second puts it into an empty hole a groove leads to, or puts it back. When every hole of
// the top row holds the token whose outline is cut into it, the board shrinks away and the room
// opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level048Cell;

class Level048Controller : public engine::Behaviour {
    KH_COMPONENT(Level048Controller, engine::Behaviour)

public:
    static constexpr float SELECT_TIME = 0.5f;  // the picked token shrinks, or grows back
    static constexpr float SELECTED_SCALE = 0.8f;
    static constexpr float SHRINK_TIME = 1;  // the solved board goes

    engine::Ref<Level048Cell> selectedCell;
    bool locked = false;  // a token is moving, or the board is solved
    std::vector<engine::Ref<Level048Cell>> cellsToCheck;  // the holes that want a token

    // A tap on `target`: picks its token up, or moves the picked one there (along a groove,
    // into an empty hole), or puts it back.
    void SelectCell(Level048Cell* target);
    // Every hole that wants a token holds it (no holes at all is never solved).
    bool Solved() const;
    // After a move has settled: opens the room when solved, else takes taps again.
    void Check();
};
