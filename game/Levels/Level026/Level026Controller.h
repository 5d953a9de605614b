// Room 026: the pairs board; its direct children are the cards. It pairs each card turned face up
// with the one waiting: the same face stays open ("Success"), different faces turn back
// ("Error"). With every card open the board shrinks away and the room opens.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level026Cell;

class Level026Controller : public engine::Behaviour {
    KH_COMPONENT(Level026Controller, engine::Behaviour)

public:
    static constexpr float VANISH_TIME = 1;

    engine::Ref<Level026Cell> openedCell;  // the face-up card waiting for its pair, or none

    void OpenCell(Level026Cell* cell);
    void CheckPuzzle();
};
