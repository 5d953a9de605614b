// Room 076: one cell of the twin-block board: plain floor, a wall, or the hole of one block's
// colour. A block standing on the cell is a child of it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/NamedEnum.h"

namespace engine {
class GameObject;
}

class Level076Cell : public engine::Behaviour {
    KH_COMPONENT(Level076Cell, engine::Behaviour)

public:
    enum class Type { Normal = 0, Wall = 1, HoleRed = 2, HoleGreen = 3 };

    // What the cell is. Named cellType: every component's type() already names its class.
    Type cellType = Type::Normal;
    engine::Ref<engine::GameObject> block;  // the block standing here, if any
    int id = 0;                             // index in the board's cells, given by the board

    // A block may step onto the cell: no wall and no block on it (holes take blocks).
    bool IsReadyForBlock() const { return cellType != Type::Wall && !block; }
    int Row() const;
    int Column() const;
};

namespace engine {
KH_NAMED_ENUM(Level076Cell::Type, "Normal", "Wall", "HoleRed", "HoleGreen")
}  // namespace engine
