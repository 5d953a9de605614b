/*
 * Turns a tap into the use of an item: OnPointerClick compares the selected cell's entity with
 * targetEntity and, on a match, hands over to UseEntity. UseEntity is also registered as a method
 * and checks no selection itself.
 */
#include "game/Interaction/UseEntityBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Core/GameManager.h"
#include "game/Interaction/Cell.h"
#include "game/Interaction/Entity.h"
#include "game/Interaction/InventoryController.h"

KH_REGISTER(UseEntityBehaviour) {
    type.Field("targetEntity", &UseEntityBehaviour::targetEntity);
    type.Method("UseEntity", &UseEntityBehaviour::UseEntity);
}

void UseEntityBehaviour::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    GameManager* manager = GameManager::Instance();
    InventoryController* inventory = manager ? manager->GetInventoryController() : nullptr;
    Cell* selected = inventory ? inventory->FindSelectedCell() : nullptr;
    // Without the targetEntity test, a selected cell whose GetEntity gives null would match an
    // unset target.
    if (selected && targetEntity && selected->GetEntity() == targetEntity.get()) UseEntity();
}

void UseEntityBehaviour::UseEntity() {
    if (Entity* target = targetEntity.get()) {
        target->Use();
    } else {
        engine::Log::WarningOnce(transform()->path() + ": " + type().name +
                                 " has no targetEntity to use");
    }
    // Runs after the warning too, so a missing target does not hold back the room's reaction.
    OnEntityUsed();
}
