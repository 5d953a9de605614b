/*
 * Checks lit lamps against a fixed order and plays the board's exit. Lamps report here when their
 * fade is done; cellIndex moves on with a match and returns to 0 on a mismatch, which also puts
 * out the lamps among the board's children. Once the index reaches the list's size, the lamps are
 * locked, the board is raised, and the room opens when the move ends.
 */
#include "game/Levels/Level057/Level057Field.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level057/Level057Cell.h"

KH_REGISTER(Level057Field) {
    type.Field("cells", &Level057Field::cells);
    type.Field("cellIndex", &Level057Field::cellIndex);
    type.Field("shadow", &Level057Field::shadow);
}

void Level057Field::FollowShadow(engine::SpriteRenderer* shadow, float height) {
    if (!shadow) return;
    // The board overshoots as it settles; the shadow stays within full and none.
    shadow->color.a = std::clamp((RAISED_HEIGHT - height) / RAISED_HEIGHT, 0.0f, 1.0f);
}

std::vector<Level057Cell*> Level057Field::AllCells() const {
    std::vector<Level057Cell*> all;
    for (engine::Transform* child : transform()->children())
        if (auto* cell = child->GetComponent<Level057Cell>()) all.push_back(cell);
    return all;
}

void Level057Field::ReportCell(Level057Cell* cell) {
    // The range test comes before the subscript, so with an empty list nothing is read and the
    // report counts as out of order.
    const bool expected = cellIndex >= 0 && cellIndex < static_cast<int>(cells.size()) &&
                          cells[static_cast<size_t>(cellIndex)].get() == cell;
    if (!expected) {
        cellIndex = 0;
        for (Level057Cell* lamp : AllCells()) {
            lamp->Deactivate();
            Room::PlaySound("Error");
        }
        return;
    }
    ++cellIndex;
    if (cellIndex == static_cast<int>(cells.size())) Complete();
}

void Level057Field::Complete() {
    // The board goes up lit: its lamps take no more taps on the way.
    for (Level057Cell* lamp : AllCells()) lamp->Lock();
    Room::PlaySound("Success");
    engine::Ref<engine::SpriteRenderer> dark = shadow;
    engine::Ref<Level057Field> self(this);
    engine::tween::LocalMoveY(transform(), RAISED_HEIGHT, RAISE_TIME)
        .SetEase(engine::Ease::InBack)
        .OnUpdate([self, dark] {
            if (self) FollowShadow(dark.get(), self->transform()->localPosition().y);
        })
        .OnComplete([] { Room::Open(); });
}
