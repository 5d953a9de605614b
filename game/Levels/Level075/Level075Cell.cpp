/*
 * Takes over a digit object and its value. The giving cell is left as it was, so a ring turn must
 * refill it.
 */
#include "game/Levels/Level075/Level075Cell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

KH_REGISTER(Level075Cell) {
    type.Field("digit", &Level075Cell::digit);
    type.Field("digitValue", &Level075Cell::digitValue);
    type.Field("requiredValue", &Level075Cell::requiredValue);
}

void Level075Cell::TakeDigit(engine::GameObject* object, int value) {
    digit = object;
    digitValue = value;
    if (object) object->transform()->SetParent(transform(), true);
}
