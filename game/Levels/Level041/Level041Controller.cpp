/*
 * Follows the current through the grid by recursion from two fixed entries, and opens the room
 * when the listed lamps are all lit. A trace puts the lamps out, marks each side the current
 * enters in the cell's `sidesUsage`, lights lamps on the way and then refreshes the glows. The
 * marks must be zero when a trace begins, so Start and an unsolved CheckPuzzle clear them
 * afterwards.
 */
#include "game/Levels/Level041/Level041Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level041/Level041Cell.h"

KH_REGISTER(Level041Controller) {
    type.Field("cells", &Level041Controller::cells);
    type.Field("contacts", &Level041Controller::contacts);
    type.Field("successSound", &Level041Controller::successSound);
    type.Method("ShowMinigame", &Level041Controller::ShowMinigame);
}

void Level041Controller::Start() {
    cells.clear();
    engine::Transform* board = transform();
    for (int i = 0; i < COLUMNS * ROWS && i < board->childCount(); ++i) {
        Level041Cell* cell = board->GetChild(i)->GetComponent<Level041Cell>();
        // Null entries are kept too, so that row * COLUMNS + column still matches the child's
        // position.
        cells.emplace_back(cell);
        if (cell) cell->SetUp();
    }
    // The board shows from the start how far the current already runs.
    TraceCurrent();
    ClearUsage();
}

Level041Cell* Level041Controller::CellAt(int row, int column) const {
    if (row < 0 || row >= ROWS || column < 0 || column >= COLUMNS) return nullptr;
    const size_t index = static_cast<size_t>(row * COLUMNS + column);
    return index < cells.size() ? cells[index].get() : nullptr;
}

void Level041Controller::TraceCurrent() {
    for (const engine::Ref<engine::GameObject>& lamp : contacts)
        if (engine::GameObject* l = lamp.get()) l->SetActive(false);
    // The trace starts beside the feed, not in it, which is why ShowCurrent lights the feed
    // without any marks.
    CheckCellByDirection(0, 2, Level041Cell::RIGHT);
    CheckCellByDirection(1, 3, Level041Cell::TOP);
    for (const engine::Ref<Level041Cell>& cell : cells)
        if (Level041Cell* c = cell.get()) c->ShowCurrent();
}

void Level041Controller::ClearUsage() {
    for (const engine::Ref<Level041Cell>& cell : cells)
        if (Level041Cell* c = cell.get()) c->sidesUsage.assign(4, 0);
}

void Level041Controller::CheckPuzzle() {
    if (_solved) return;
    TraceCurrent();
    // An empty lamp list, or a null entry in it, counts as not lit.
    bool allLit = !contacts.empty();
    for (const engine::Ref<engine::GameObject>& lamp : contacts)
        allLit = allLit && lamp && lamp->activeSelf();
    if (!allLit) {
        ClearUsage();
        return;
    }
    // Another piece may still finish its turn after this; the flag makes its CheckPuzzle return
    // early.
    _solved = true;
    // No piece turns once the board is done, and none is touched while it shrinks to nothing.
    for (const engine::Ref<Level041Cell>& cell : cells) {
        Level041Cell* c = cell.get();
        if (!c) continue;
        c->SetEnabled(false);
        if (auto* collider = c->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    }
    Room::PlaySound("Electricity");
    engine::Ref<Level041Controller> self(this);
    engine::tween::Scale(transform(), engine::Vec3{0, 0, 1}, SCALE_TIME).OnComplete([self] {
        if (self) Room::Open();
    });
}

void Level041Controller::CheckCellByDirection(int row, int column, int side) {
    Level041Cell* cell = CellAt(row, column);
    if (!cell) return;
    // Each side lets current in once per trace, so a loop ends: 24 cells with 4 sides give at most
    // 96 entries.
    if (!cell->sides[side] || cell->sidesUsage[side]) return;
    cell->sidesUsage[side] = 1;
    // The top is tested for being open, not for being the side entered. A Lock has one open side,
    // so turned once to {0, 0, 0, 1} it leaves its lamp dark.
    if (cell->contact && cell->sides[Level041Cell::TOP]) cell->contact->SetActive(true);
    for (int out = 0; out < 4; ++out) {
        // A straight piece {0, 1, 0, 1} entered at (0, 2) through RIGHT leaves by LEFT alone, into
        // (0, 1) through that piece's RIGHT.
        if (out == side || !cell->sides[out]) continue;
        switch (out) {
            case Level041Cell::TOP: CheckCellByDirection(row - 1, column, Level041Cell::BOTTOM); break;
            case Level041Cell::RIGHT: CheckCellByDirection(row, column + 1, Level041Cell::LEFT); break;
            case Level041Cell::BOTTOM: CheckCellByDirection(row + 1, column, Level041Cell::TOP); break;
            default: CheckCellByDirection(row, column - 1, Level041Cell::RIGHT); break;
        }
    }
}

void Level041Controller::ShowMinigame() {
    engine::tween::Scale(transform(), engine::Vec3{1, 1, 1}, SCALE_TIME);
}
