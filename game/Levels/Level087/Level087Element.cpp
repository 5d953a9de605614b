/*
 * Moves an element into its home cell, either at once on start or by a slide when the panel asks
 * for it.
 */
#include "game/Levels/Level087/Level087Element.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level087/Level087Cell.h"

KH_REGISTER(Level087Element) {
    type.Field("_cell", &Level087Element::_cell);
    type.Field("_pickupOnStart", &Level087Element::_pickupOnStart);
    type.Field("_canPickup", &Level087Element::_canPickup);
}

void Level087Element::Start() {
    if (_pickupOnStart) Pickup(true);
}

void Level087Element::SetParent(engine::Transform* parent) {
    transform()->SetParent(parent, true);
}

void Level087Element::Pickup(bool fast) {
    if (!_canPickup) return;
    Level087Cell* cell = Room::Required(*this, _cell, "_cell");
    if (!cell) return;
    // The cell becomes the parent first, so that local zero below means its centre.
    cell->SetElement(this);
    engine::Transform* at = transform();
    // An earlier move still running would pull against the new position.
    engine::KillTweens(at);
    if (fast)
        at->SetLocalPosition({0, 0, 0});
    else
        engine::tween::LocalMove(at, {0, 0, 0}, PICKUP_TIME);
}
