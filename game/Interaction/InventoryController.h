// The inventory bar: its slots, in the order they are filled and searched, and the level caption.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class Cell;

class InventoryController : public engine::Behaviour {
    KH_COMPONENT(InventoryController, engine::Behaviour)

public:
    std::vector<engine::Ref<Cell>> cells;
    engine::Ref<engine::Text> levelName;

    // The first empty slot, or null when the bar is full.
    Cell* GetFreeCell() const;
    // The first slot that holds an item and is selected; an empty slot never counts.
    Cell* FindSelectedCell() const;
    // Every slot unselected, without running any item's deselect callback.
    void Deselect();
    // Every slot unselected and emptied (its item destroyed): a level is left.
    void Cleanup();
    void SetLevelName(const std::string& name);
};
