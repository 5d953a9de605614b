/*
 * Answers questions about the bar by walking the slot list in order and skipping unset entries.
 * Whether a slot is taken or selected is asked of the slot each time, so nothing here needs to be
 * kept in step.
 */
#include "game/Interaction/InventoryController.h"

#include "engine/ui/Text.h"
#include "game/Interaction/Cell.h"

KH_REGISTER(InventoryController) {
    type.Field("cells", &InventoryController::cells);
    type.Field("levelName", &InventoryController::levelName);
    type.Method("Deselect", &InventoryController::Deselect);
    type.Method("Cleanup", &InventoryController::Cleanup);
}

Cell* InventoryController::GetFreeCell() const {
    for (const auto& cell : cells)
        if (cell && cell->isEmpty()) return cell.get();
    return nullptr;
}

Cell* InventoryController::FindSelectedCell() const {
    for (const auto& cell : cells)
        if (cell && !cell->isEmpty() && cell->IsSelected()) return cell.get();
    return nullptr;
}

void InventoryController::Deselect() {
    for (const auto& cell : cells)
        if (cell) cell->SetSelected(false);
}

void InventoryController::Cleanup() {
    for (const auto& cell : cells) {
        if (!cell) continue;
        // Selection is cleared on empty slots too, and before the item is destroyed; Clean runs
        // only where there is an item.
        cell->SetSelected(false);
        if (!cell->isEmpty()) cell->Clean();
    }
}

void InventoryController::SetLevelName(const std::string& name) {
    // Without a caption the name is dropped silently.
    if (engine::Text* label = levelName.get()) label->text = name;
}
