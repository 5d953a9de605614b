/*
 * Keeps the grid of cells, pairs up the chosen ones and decides when the square is complete.
 * SelectCell holds the first cell, swaps sprites with the second and calls Check, which asks
 * IsCorrect about each place and passes the answer to the cell's Mark. The children must stand in
 * row order, since Start copies that order and the lookups by column and row depend on it.
 */
#include "game/Levels/Level020/Level020Controller.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level020/Level020Cell.h"

KH_REGISTER(Level020Controller) {
    type.Field("cells", &Level020Controller::cells);
    type.Field("selectedCell", &Level020Controller::selectedCell);
}

void Level020Controller::Start() {
    cells.clear();
    for (engine::Transform* child : transform()->children())
        cells.emplace_back(child->GetComponent<Level020Cell>());
}

Level020Cell* Level020Controller::GetCellByMatrixCoordinates(int x, int y) const {
    const int i = x + SIZE * y;
    // x needs its own upper bound: (5, 0) would otherwise give 5, the cell at (0, 1). For y the
    // size of a full list is enough, as (0, 5) gives 25.
    if (x < 0 || x >= SIZE || y < 0 || i >= static_cast<int>(cells.size())) return nullptr;
    return cells[static_cast<size_t>(i)].get();
}

void Level020Controller::SelectCell(Level020Cell* cell) {
    // A cell tapped just before the square was solved arrives here after its shrink, so `_solved`
    // is tested again.
    if (!cell || _solved) return;
    Level020Cell* first = selectedCell.get();
    if (!first) {
        selectedCell = engine::Ref<Level020Cell>(cell);
        return;
    }
    Room::PlaySound("WindShort");
    engine::SpriteRenderer* a = first->ball.get();
    engine::SpriteRenderer* b = cell->ball.get();
    // The sprites change hands while the renderers and cells stay put, so the grid order holds.
    if (a && b) std::swap(a->sprite, b->sprite);
    first->Deselect();
    cell->Deselect();
    selectedCell.reset();
    Check();
}

bool Level020Controller::IsCorrect(int x, int y) const {
    const Level020Cell* cell = GetCellByMatrixCoordinates(x, y);
    if (!cell || !cell->ball) return false;
    const auto& picture = cell->ball->sprite;
    // The cell itself is counted once in its row and once in its column.
    int count = 0;
    for (int i = 0; i < SIZE; ++i) {
        const Level020Cell* inRow = GetCellByMatrixCoordinates(i, y);
        const Level020Cell* inColumn = GetCellByMatrixCoordinates(x, i);
        if (inRow && inRow->ball && inRow->ball->sprite == picture) ++count;
        if (inColumn && inColumn->ball && inColumn->ball->sprite == picture) ++count;
    }
    // A lone ball scores 1 in its row and 1 in its column; one twin in either makes 3.
    return count == 2;
}

void Level020Controller::Check() {
    bool all = true;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            // There is no early exit: a swap can change marks in other rows, so the whole grid is
            // marked afresh.
            const bool correct = IsCorrect(x, y);
            if (Level020Cell* cell = GetCellByMatrixCoordinates(x, y)) cell->Mark(correct);
            all = all && correct;
        }
    if (!all || _solved) return;
    _solved = true;
    // The square takes no more taps; its colliders go before it shrinks to nothing.
    for (const auto& cell : cells)
        if (Level020Cell* c = cell.get())
            if (auto* collider = c->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    Room::PlaySound("Success");
    engine::Ref<Level020Controller> self(this);
    engine::tween::Scale(transform(), 0, AWAY_TIME).OnComplete([self] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        Room::Open();
    });
}
