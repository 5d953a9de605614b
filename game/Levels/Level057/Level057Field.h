// Room 057: the lamp board. Its lamps must be lit in the order drawn on the card by the door;
// a lamp out of turn puts every lamp out again ("Error" from each) and the order starts over.
// When the last lamp of the order is lit the board is pulled back up under the ceiling and the
// room opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}
class Level057Cell;

class Level057Field : public engine::Behaviour {
    KH_COMPONENT(Level057Field, engine::Behaviour)

public:
    static constexpr float RAISED_HEIGHT = 5;  // local y under the ceiling, out of view
    static constexpr float RAISE_TIME = 1;

    std::vector<engine::Ref<Level057Cell>> cells;  // the lamps of the order, first to last
    int cellIndex = 0;                             // the next lamp of the order
    engine::Ref<engine::SpriteRenderer> shadow;    // the board's shadow on the wall

    // A lamp has lit: the next of the order, or the order starts over.
    void ReportCell(Level057Cell* cell);
    // Every lamp on the board, those outside the order too.
    std::vector<Level057Cell*> AllCells() const;

    // The shadow is dark with the board down (height 0) and gone with it raised.
    static void FollowShadow(engine::SpriteRenderer* shadow, float height);

private:
    void Complete();
};
