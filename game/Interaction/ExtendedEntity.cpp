/*
 * Replaces the base item's single partner with a list, and its plain use with one that can hand
 * over a follow-up item.
 */
#include "game/Interaction/ExtendedEntity.h"

#include "game/Interaction/Cell.h"

KH_REGISTER(ExtendedEntity) {
    type.Field("combineWithEntities", &ExtendedEntity::combineWithEntities);
    type.Field("usageResult", &ExtendedEntity::usageResult);
}

Entity* ExtendedEntity::GetCombineWith() const {
    for (const auto& e : combineWithEntities)
        if (Entity* partner = e.get()) return partner;
    return nullptr;
}

bool ExtendedEntity::EqualsCombineWith(const Entity* entity) const {
    if (!entity) return false;
    for (const auto& e : combineWithEntities)
        if (e && e.get() == entity) return true;
    return false;
}

void ExtendedEntity::Use() {
    // Kept before the slot is cleaned: the result may be this item's own child.
    engine::Ref<Entity> result = usageResult;
    if (Cell* cell = freeCell.get()) cell->Clean();
    // Pushed after the slot is emptied, so a bar that was full has room for it. Duration 0 gives a
    // flight time of 0.
    if (Entity* r = result.get()) r->Push(0, true);
}
