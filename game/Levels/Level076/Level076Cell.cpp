/*
 * Splits the cell's flat id into row and column, five cells to a row: id 17 is row 3, column 2.
 */
#include "game/Levels/Level076/Level076Cell.h"

#include "engine/core/GameObject.h"
#include "game/Levels/Level076/Level076Field.h"

KH_REGISTER(Level076Cell) {
    type.Field("cellType", &Level076Cell::cellType);
    type.Field("block", &Level076Cell::block);
    type.Field("id", &Level076Cell::id);
}

int Level076Cell::Row() const {
    return id / Level076Field::COLUMNS;
}

int Level076Cell::Column() const {
    return id - Row() * Level076Field::COLUMNS;
}
