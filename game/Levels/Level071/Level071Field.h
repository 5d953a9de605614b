// Room 071: the sliding-block board over the door, six cells by six. Straight blocks slide only
// along their own axis and cannot pass each other; the golden one has to be brought to the
// golden frame at the right end of the third row. There the board lifts away and the door opens.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine
class Level071Block;

class Level071Field : public engine::Behaviour {
    KH_COMPONENT(Level071Field, engine::Behaviour)

public:
    static constexpr int ROOM = 71;
    static constexpr int FIELD_WIDTH = 6;
    static constexpr int FIELD_HEIGHT = 6;  // also the stride of a cell id: column + row * 6
    static constexpr float CELL_SIZE = 0.51f;
    static constexpr int TARGET_CELL = 16;  // column 4, row 2
    static constexpr float LEAVE_HEIGHT = 10;
    static constexpr float LEAVE_TIME = 2;

    std::vector<engine::Ref<Level071Block>> blocks;
    engine::Ref<Level071Block> goldenBlock;
    std::vector<engine::Ref<engine::Collider2D>> blocksColliders;  // off while a block settles
    engine::Ref<engine::SpriteRenderer> shadowRenderer;            // under the board
    std::vector<int32_t> _fieldMask = std::vector<int32_t>(FIELD_WIDTH * FIELD_HEIGHT, 0);

    // Where a block whose first cell is (column, row) stands, local to the board.
    static engine::Vec2 CellPosition(int column, int row);
    static float CellDepth(int row);
    // The nearest column / row to a local x / y (an exact half goes to the even one).
    static int NearestColumn(float x);
    static int NearestRow(float y);

    // 1 for every cell some block other than `exclude` covers.
    void PerformFieldMask(const Level071Block* exclude);
    const std::vector<int32_t>& GetFieldMask(const Level071Block* exclude);
    bool Covered(int column, int row) const;

    void Lock();
    void Unlock();
    // Solved once the golden block has settled on the target cell: the board leaves and the
    // room opens. True when it did.
    bool Check();

protected:
    void Start() override;
};
