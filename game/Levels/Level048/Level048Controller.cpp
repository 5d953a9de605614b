/*
 * Runs the token board: the first tap selects a token, the second moves it or drops the selection,
 * and a solved board shrinks away and opens the room. `locked` guards it all: SelectCell ignores
 * taps while it is set, a move keeps it set until Check, and a win never clears it.
 */
#include "game/Levels/Level048/Level048Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level048/Level048Cell.h"

KH_REGISTER(Level048Controller) {
    type.Field("selectedCell", &Level048Controller::selectedCell);
    type.Field("locked", &Level048Controller::locked);
    type.Field("cellsToCheck", &Level048Controller::cellsToCheck);
    type.Method("Check", &Level048Controller::Check);
}

namespace {
void Level048ScaleToken(engine::SpriteRenderer* token, float to) {
    if (!token) return;
    engine::Transform* t = token->transform();
    // Stops the running scale first, so a quick select and deselect do not pull the token towards
    // two sizes.
    engine::KillTweens(t);
    engine::tween::Scale(t, engine::Vec3{to, to, 1}, Level048Controller::SELECT_TIME);
}
}  // namespace

void Level048Controller::SelectCell(Level048Cell* target) {
    if (locked || !target) return;
    locked = true;
    Level048Cell* selected = selectedCell.get();
    if (!selected) {
        // Tapping an empty hole with nothing selected changes no selection; the lock is simply
        // given back.
        if (engine::SpriteRenderer* token = target->currentPoint.get()) {
            selectedCell = target;
            Level048ScaleToken(token, SELECTED_SCALE);
        }
        locked = false;
    } else {
        // The target must be linked and empty. A second tap on the selected hole fails this, as
        // its token is still in it, and so only drops the selection.
        if (selected->LinkedWith(target) && !target->currentPoint) {
            selected->Flip(*target);  // unlocked again by the check once the token settles
        } else {
            Level048ScaleToken(selected->currentPoint.get(), 1);
            locked = false;
        }
        // Cleared after a move as well as after a refusal, so the next tap starts a new selection.
        selectedCell = nullptr;
    }
    Room::AdvanceHelp(0);
}

bool Level048Controller::Solved() const {
    // With nothing to check, the loop below would pass and the board would count as solved after
    // the first move.
    if (cellsToCheck.empty()) return false;
    for (const engine::Ref<Level048Cell>& cell : cellsToCheck)
        if (!cell || !cell->Valid()) return false;
    return true;
}

void Level048Controller::Check() {
    if (!Solved()) {
        locked = false;
        return;
    }
    // Set again here because Check is also registered as a method and may run without a move
    // having taken the lock.
    locked = true;
    // The holes go with the board: they take no more taps while it shrinks to nothing.
    for (engine::Transform* child : transform()->children())
        if (auto* collider = child->GetComponent<engine::BoxCollider2D>())
            collider->SetEnabled(false);
    Room::PlaySound("Success");
    engine::GameObject* board = gameObject();
    engine::tween::Scale(transform(), engine::Vec3{0, 0, 1}, SHRINK_TIME).OnComplete([board] {
        board->SetActive(false);
        Room::Open();
    });
}
