/*
 * Keeps at most one face-up card in openedCell and settles the next one against it. OpenCell
 * empties that slot before either outcome, so the card after a settled pair starts a new one. Both
 * cards are opened before CheckPuzzle runs, because it takes an enabled collider on a child as a
 * card still to be paired.
 */
#include "game/Levels/Level026/Level026Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level026/Level026Cell.h"

KH_REGISTER(Level026Controller) {
    type.Field("openedCell", &Level026Controller::openedCell);
}

void Level026Controller::OpenCell(Level026Cell* cell) {
    if (!cell) return;
    Level026Cell* waiting = openedCell.get();
    // The same card handed in twice stays the waiting one; compared with itself, its face would
    // match and it would open alone.
    if (!waiting || waiting == cell) {
        openedCell = engine::Ref<Level026Cell>(cell);
        return;
    }
    openedCell = {};
    // A face without a picture matches nothing, not even another one without.
    const bool pair = waiting->Face() && waiting->Face() == cell->Face();
    if (pair) {
        waiting->Open();
        cell->Open();
        CheckPuzzle();
        Room::PlaySound("Success");
    } else {
        Room::PlaySound("Error");
        waiting->FlipBack();
        cell->FlipBack();
    }
}

void Level026Controller::CheckPuzzle() {
    for (engine::Transform* child : transform()->children())
        for (auto* collider : child->GetComponents<engine::Collider2D>())
            if (collider->enabled()) return;
    engine::tween::Scale(transform(), 0, VANISH_TIME).OnComplete([] { Room::Open(); });
}
