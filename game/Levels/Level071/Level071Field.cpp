/*
 * Keeps the state the blocks share: which cells are taken, where a cell lies and whether the
 * golden block has reached its goal. Start puts the blocks on their cells; later a press rebuilds
 * the mask for the pressed block, and a release locks the colliders until Check has answered.
 * Covered reads the last mask built, so PerformFieldMask must run before it.
 */
#include "game/Levels/Level071/Level071Field.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level071/Level071Block.h"

KH_REGISTER(Level071Field) {
    type.Field("blocks", &Level071Field::blocks);
    type.Field("goldenBlock", &Level071Field::goldenBlock);
    type.Field("blocksColliders", &Level071Field::blocksColliders);
    type.Field("shadowRenderer", &Level071Field::shadowRenderer);
    type.Field("_fieldMask", &Level071Field::_fieldMask);
}

// In cells, column 3 lies at 3 - 2.45 = 0.55 and row 3 at 3 - 2.5 = 0.5.
engine::Vec2 Level071Field::CellPosition(int column, int row) {
    return {CELL_SIZE * static_cast<float>(column) - 2.45f * CELL_SIZE,
            CELL_SIZE * static_cast<float>(row) - 2.5f * CELL_SIZE};
}

float Level071Field::CellDepth(int row) {
    // Higher rows get a larger z: row 0 is at -0.7 and row 5 at -0.2.
    return 0.1f * static_cast<float>(row) - 0.7f;
}

int Level071Field::NearestColumn(float x) {
    // Undoes CellPosition, so both offsets must change together. At x = -0.25 cells the sum is
    // 2.2, giving column 2. Nothing is clamped here: x has to lie on the board already.
    return static_cast<int>(std::nearbyint((x + 2.45f * CELL_SIZE) / CELL_SIZE));
}

int Level071Field::NearestRow(float y) {
    return static_cast<int>(std::nearbyint((y + 2.5f * CELL_SIZE) / CELL_SIZE));
}

void Level071Field::Start() {
    for (const engine::Ref<Level071Block>& ref : blocks)
        if (Level071Block* block = ref.get()) block->PlaceAtCell();
}

void Level071Field::PerformFieldMask(const Level071Block* exclude) {
    // Starts from an empty board, so cells a block has left count as free again.
    _fieldMask.assign(FIELD_WIDTH * FIELD_HEIGHT, 0);
    for (const engine::Ref<Level071Block>& ref : blocks) {
        const Level071Block* block = ref.get();
        if (!block || block == exclude) continue;
        for (int id : block->CoveredCells())
            if (id >= 0 && id < FIELD_WIDTH * FIELD_HEIGHT) _fieldMask[id] = 1;
    }
}

const std::vector<int32_t>& Level071Field::GetFieldMask(const Level071Block* exclude) {
    PerformFieldMask(exclude);
    return _fieldMask;
}

bool Level071Field::Covered(int column, int row) const {
    // A negative id becomes a huge size_t, so one comparison rejects both ends; a mask not yet
    // built is empty and covers nothing.
    const size_t id = static_cast<size_t>(column + row * FIELD_HEIGHT);
    return id < _fieldMask.size() && _fieldMask[id] != 0;
}

void Level071Field::Lock() {
    for (const engine::Ref<engine::Collider2D>& collider : blocksColliders)
        if (collider) collider->SetEnabled(false);
}

void Level071Field::Unlock() {
    for (const engine::Ref<engine::Collider2D>& collider : blocksColliders)
        if (collider) collider->SetEnabled(true);
}

bool Level071Field::Check() {
    const Level071Block* golden = goldenBlock.get();
    if (!golden || golden->cellID != TARGET_CELL) return false;

    if (engine::SpriteRenderer* shadow = shadowRenderer.get()) {
        // Held as a reference because the callback runs only after the fade.
        engine::Ref<engine::GameObject> shadowObject(shadow->gameObject());
        engine::tween::Fade(shadow, 0, LEAVE_TIME)
            .SetEase(engine::Ease::InBack)
            .OnComplete([shadowObject] {
                if (engine::GameObject* o = shadowObject.get()) o->SetActive(false);
            });
    }
    Room::PlaySound("Success");
    Room::PlaySound("Wind");
    engine::tween::LocalMoveY(transform(), LEAVE_HEIGHT, LEAVE_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete([] { Room::Open(); });
    // The block's own callback advances the walkthrough only when Check fails, so a settled move
    // advances it once either way.
    Room::AdvanceHelp();
    return true;
}
