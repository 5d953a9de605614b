// Room 071: one straight block of the sliding board, one or more cells long, sliding along its
// own axis only. At each press its drag limits are set from the free cells before and after it;
// let go, it snaps to the nearest cell and the board checks for the golden block.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/Extra/Behaviours/ExtraDragBehaviour.h"

class Level071Field;

class Level071Block : public Extra::Behaviours::ExtraDragBehaviour {
    KH_COMPONENT(Level071Block, Extra::Behaviours::ExtraDragBehaviour)

public:
    static constexpr int ROOM = 71;
    static constexpr float SNAP_TIME = 0.1f;

    int32_t size = 1;    // length in cells
    int32_t cellID = 0;  // the cell of its lowest or leftmost part
    engine::Ref<Level071Field> field;

    bool Horizontal() const { return dragDirection == Direction::Horizontal; }
    // The ids of the cells it covers: along the row when horizontal, up the column otherwise.
    std::vector<int> CoveredCells() const;
    // Stands at its cell's place and depth.
    void PlaceAtCell();
    // Free cells before (below / left of) and after (above / right of) the block on the board's
    // mask, which the press has just built without it.
    void FreeCellsAround(int& before, int& after) const;

protected:
    void OnPointerDownEvent() override;
    void OnDragBeginEvent() override;
    void OnPointerUpEvent() override;
};
