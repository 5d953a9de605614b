/*
 * Handles taps on an inventory slot and keeps its item and selected flag in step. A tap takes one
 * of three paths: deselect this slot, combine its item with the one selected elsewhere in the bar,
 * or move the selection here. The other slot is found through the game manager's inventory
 * controller, and without one a tap can only select or deselect.
 */
#include "game/Interaction/Cell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Toggle.h"
#include "game/Core/GameManager.h"
#include "game/Help/HelpManager.h"
#include "game/Interaction/Entity.h"
#include "game/Interaction/InventoryController.h"

KH_REGISTER(Cell) {
    type.Field("toggle", &Cell::toggle);
    type.Method("Clean", &Cell::Clean);
}

void Cell::Awake() {
    // Taken at creation too, so a bar emptied before its first frame still unselects its slots.
    if (!toggle) toggle = GetComponent<engine::Toggle>();
}

void Cell::Start() {
    if (engine::GameObject* manager = scene().Find("GameManager", true))
        gameManager = manager->GetComponent<GameManager>();
    if (!gameManager) gameManager = GameManager::Instance();
    toggle = GetComponent<engine::Toggle>();
    if (!toggle)
        engine::Log::WarningOnce(transform()->path() +
                                 ": Cell has no Toggle on its object; it cannot be selected");
}

// Falls back to the global manager, so it also works before Start has set the field.
InventoryController* Cell::Inventory() const {
    GameManager* manager = gameManager ? gameManager.get() : GameManager::Instance();
    return manager ? manager->GetInventoryController() : nullptr;
}

void Cell::SetEntity(Entity* targetEntity) {
    entity = targetEntity;
}

bool Cell::IsSelected() const {
    return toggle && toggle->isOn();
}

// Set without notifying, so the toggle's listeners do not run.
void Cell::SetSelected(bool selected) {
    if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(selected);
}

// The reference is dropped here as well, so the slot reads as empty as soon as this returns.
void Cell::Clean() {
    if (Entity* item = entity.get()) scene().Destroy(item->gameObject());
    entity.reset();
    SetSelected(false);
}

void Cell::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    // An empty slot that is not selected matches neither branch, so tapping it leaves the current
    // selection alone.
    if (IsSelected()) {
        SetSelected(false);
        if (Entity* item = entity.get()) item->OnDeselect();
    } else if (Entity* tapped = entity.get()) {
        InventoryController* inventory = Inventory();
        Cell* selected = inventory ? inventory->FindSelectedCell() : nullptr;
        Entity* first = selected ? selected->GetEntity() : nullptr;
        // The item selected first decides, through its own partner, and gives its own product.
        if (first && first->GetCombineWith() && first->EqualsCombineWith(tapped)) {
            // Copied before the slots are cleaned, because Clean destroys the item that holds it.
            engine::Ref<Entity> result = first->combineResult;
            selected->Clean();
            Clean();
            if (Entity* product = result.get()) {
                product->Push(0, false);
            } else {
                engine::Log::WarningOnce(first->transform()->path() +
                                         ": Entity combines but has no combineResult");
            }
        } else {
            // Clears the bar's selection before this slot's flag goes on, so the new selection is
            // not undone.
            if (inventory) inventory->Deselect();
            SetSelected(true);
            tapped->OnSelect();
        }
    }
    if (HelpManager* help = HelpManager::Instance()) help->SwitchToNextFrame(0);
}
