/*
 * Moves one block along its axis as far as the free cells allow. A press stops any running tween,
 * has the board rebuild its mask without this block and turns the free cells into drag limits. A
 * release locks the board, stores the nearest cell in cellID and slides the block there; only then
 * does the board check for the win, and it is unlocked if there is none.
 */
#include "game/Levels/Level071/Level071Block.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level071/Level071Field.h"

KH_REGISTER(Level071Block) {
    type.Field("size", &Level071Block::size);
    type.Field("cellID", &Level071Block::cellID);
    type.Field("field", &Level071Block::field);
}

std::vector<int> Level071Block::CoveredCells() const {
    std::vector<int> cells;
    // Ids use FIELD_HEIGHT as the row stride here and in Level071Field, so the two must agree. A
    // vertical block of size 2 at cell 3 covers 3 and 3 + FIELD_HEIGHT.
    const int step = Horizontal() ? 1 : Level071Field::FIELD_HEIGHT;
    for (int k = 0; k < size; ++k) cells.push_back(cellID + k * step);
    return cells;
}

void Level071Block::PlaceAtCell() {
    const int column = cellID % Level071Field::FIELD_HEIGHT;
    const int row = cellID / Level071Field::FIELD_HEIGHT;
    const engine::Vec2 at = Level071Field::CellPosition(column, row);
    transform()->SetLocalPosition({at.x, at.y, Level071Field::CellDepth(row)});
}

void Level071Block::FreeCellsAround(int& before, int& after) const {
    const Level071Field* board = field.get();
    before = after = 0;
    if (!board) return;
    const int column = cellID % Level071Field::FIELD_HEIGHT;
    const int row = cellID / Level071Field::FIELD_HEIGHT;
    // A horizontal block of size 2 at column 2, with column 0 covered, has one free cell before
    // it, and the count after it starts at column 4.
    if (Horizontal()) {
        for (int c = column - 1; c >= 0 && !board->Covered(c, row); --c) ++before;
        for (int c = column + size; c < Level071Field::FIELD_WIDTH && !board->Covered(c, row); ++c)
            ++after;
    } else {
        for (int r = row - 1; r >= 0 && !board->Covered(column, r); --r) ++before;
        for (int r = row + size; r < Level071Field::FIELD_HEIGHT && !board->Covered(column, r); ++r)
            ++after;
    }
}

void Level071Block::OnPointerDownEvent() {
    // A snap still running would pull against the finger and shift the position the limits start
    // from.
    engine::KillTweens(transform());
    Level071Field* board = Room::Required(*this, field, "field");
    if (!board) return;
    board->PerformFieldMask(this);
    int before = 0;
    int after = 0;
    FreeCellsAround(before, after);
    const engine::Vec3 at = transform()->localPosition();
    const float cell = Level071Field::CELL_SIZE;
    if (Horizontal())
        horizontalLimits = {at.x - cell * static_cast<float>(before),
                            at.x + cell * static_cast<float>(after)};
    else
        verticalLimits = {at.y - cell * static_cast<float>(before),
                          at.y + cell * static_cast<float>(after)};
}

void Level071Block::OnDragBeginEvent() {
    Room::PlaySound("WindShort");
}

void Level071Block::OnPointerUpEvent() {
    Level071Field* board = Room::Required(*this, field, "field");
    if (!board) return;
    // Holds off new presses until the snap has ended and cellID matches what is on screen.
    board->Lock();
    const engine::Vec3 at = transform()->localPosition();
    const int column = Level071Field::NearestColumn(at.x);
    const int row = Level071Field::NearestRow(at.y);
    transform()->SetLocalPosition({at.x, at.y, Level071Field::CellDepth(row)});
    cellID = column + row * Level071Field::FIELD_HEIGHT;

    const engine::Vec2 home = Level071Field::CellPosition(column, row);
    engine::Ref<Level071Field> boardRef(board);
    const auto settled = [boardRef] {
        Level071Field* b = boardRef.get();
        // After a win the colliders stay off, as the board is already leaving.
        if (!b || b->Check()) return;
        b->Unlock();
        Room::AdvanceHelp();
    };
    if (Horizontal())
        engine::tween::LocalMoveX(transform(), home.x, SNAP_TIME).OnComplete(settled);
    else
        engine::tween::LocalMoveY(transform(), home.y, SNAP_TIME).OnComplete(settled);
}
