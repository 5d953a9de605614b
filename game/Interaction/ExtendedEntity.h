// An item that combines with any of several partners and may leave another item behind when it
// is used up.
#pragma once

#include <vector>

#include "game/Interaction/Entity.h"

class ExtendedEntity : public Entity {
    KH_COMPONENT(ExtendedEntity, Entity)

public:
    std::vector<engine::Ref<Entity>> combineWithEntities;  // empty entries are skipped
    engine::Ref<Entity> usageResult;  // goes into the inventory when this item is used up

    // The first partner that is set, or null.
    Entity* GetCombineWith() const override;
    // One of the partners is this very object (never for null).
    bool EqualsCombineWith(const Entity* entity) const override;
    // The slot empties; the usage result, if any, goes into the bar at once and help advances.
    void Use() override;
};
