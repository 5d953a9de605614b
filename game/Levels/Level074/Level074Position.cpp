/*
 * Records the figure and colour a slot now holds, and reparents the figure to it.
 */
#include "game/Levels/Level074/Level074Position.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

KH_REGISTER(Level074Position) {
    type.Field("currentType", &Level074Position::currentType);
    type.Field("requiredType", &Level074Position::requiredType);
    type.Field("figure", &Level074Position::figure);
}

void Level074Position::TakeFigure(engine::GameObject* object, Type type) {
    figure = object;
    currentType = type;
    // Keeping the world position leaves a local offset, which the controller then glides, or sets,
    // to zero.
    if (object) object->transform()->SetParent(transform(), true);
}
