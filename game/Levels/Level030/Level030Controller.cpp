/*
 * Compares every child lamp's state with the wanted one and, on a full match, closes the panel:
 * colliders off, sound, shrink, room open. A lamp flips itself before calling Check, so the new
 * state is judged.
 */
#include "game/Levels/Level030/Level030Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level030/Level030Cell.h"

KH_REGISTER(Level030Controller) {}

bool Level030Controller::Matches() const {
    for (engine::Transform* child : transform()->children()) {
        const auto* cell = child->GetComponent<Level030Cell>();
        // Children without a cell are skipped, and a lamp wrongly lit fails just like one wrongly
        // dark.
        if (cell && cell->active != cell->required) return false;
    }
    return true;
}

void Level030Controller::Check() {
    if (!Matches()) return;
    // Colliders go off before the shrink starts, so a tap during it cannot flip a lamp and run
    // this again.
    for (engine::Transform* child : transform()->children())
        if (auto* collider = child->GetComponent<engine::BoxCollider2D>())
            collider->SetEnabled(false);
    Room::PlaySound("Success");
    engine::tween::Scale(transform(), engine::Vec3{0, 0, 1}, SHRINK_TIME).OnComplete([] {
        Room::Open();
    });
}
