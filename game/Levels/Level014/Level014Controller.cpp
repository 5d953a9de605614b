/*
 * Checks the board each time a slide ends and, on the first full match, runs the ending once:
 * sound, colliders off, shrink, and the room opens when the shrink completes.
 */
#include "game/Levels/Level014/Level014Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level014/Level014Node.h"

KH_REGISTER(Level014Controller) {
    type.Field("nodes", &Level014Controller::nodes);
    type.Field("field", &Level014Controller::field);
}

bool Level014Controller::Solved() const {
    for (const auto& ref : nodes) {
        // An empty place fails even if it requires nothing, so a place meant to stay free must not
        // be listed in nodes.
        const Level014Node* place = ref.get();
        if (!place || !place->element || place->element.get() != place->requiredElement.get())
            return false;
    }
    return true;
}

void Level014Controller::CheckPuzzle() {
    if (_done || !Solved()) return;
    _done = true;
    Room::PlaySound("Success");
    // Without a board there is no tween to wait for, so the room opens at once.
    engine::GameObject* board = Room::Required(*this, field, "field");
    if (!board) {
        Room::Open();
        return;
    }
    // The solved board takes no more swipes while it shrinks to nothing.
    for (engine::Collider2D* collider : board->GetComponentsInChildren<engine::Collider2D>())
        collider->SetEnabled(false);
    engine::tween::Scale(board->transform(), 0, SHRINK_TIME).OnComplete([] { Room::Open(); });
}
