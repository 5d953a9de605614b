// One slot of the inventory bar: the item it holds (or none) and its selected flag, which is the
// state of the toggle on the slot's object. The toggle only shows the flag (click mode Ignore);
// the slot's own tap handler selects, deselects and combines.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Toggle;
}
class Entity;
class GameManager;
class InventoryController;

class Cell : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Cell, engine::Behaviour)

public:
    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<Entity> entity;  // null: the slot is empty

    Entity* GetEntity() const { return entity.get(); }
    void SetEntity(Entity* targetEntity);
    bool isEmpty() const { return !entity; }
    engine::Toggle* GetToggle() const { return toggle.get(); }
    // The selected flag (off without a toggle).
    bool IsSelected() const;
    void SetSelected(bool selected);
    // Destroys the item the slot holds, empties it and switches the selected flag off.
    void Clean();

    // Deselects a selected slot; otherwise combines its item with the selected one when that one
    // names it, or selects it. Advances the help walkthrough in every case.
    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;

private:
    InventoryController* Inventory() const;
};
