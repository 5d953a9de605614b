#include "game/Levels/Level050/Level050Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level050/Level050Cell.h"

KH_REGISTER(Level050Controller) {
    type.Field("selectedCell", &Level050Controller::selectedCell);
    type.Field("cells", &Level050Controller::cells);
    type.Field("locked", &Level050Controller::locked);
    type.Method("Check", &Level050Controller::Check);
}

void Level050Controller::SelectCell(Level050Cell* target) {
    if (locked || _done || !target) return;
    locked = true;
    Level050Cell* selected = selectedCell.get();
    if (!selected) {
        selectedCell = target;
        target->Select();
        return;
    }
    if (selected == target) {
        target->Deselect();
        target->Rotate();
    } else {
        selected->Flip(target);
    }
    selectedCell = nullptr;
}

bool Level050Controller::Solved() const {
    if (cells.empty()) return false;
    for (const auto& cell : cells)
        if (const Level050Cell* c = cell.get(); !c || !c->Valid()) return false;
    return true;
}

void Level050Controller::Deselected() {
    Check();
    // Once the picture is whole the board takes no tap again.
    if (!_done) locked = false;
}

void Level050Controller::Check() {
    // A swap that completes the picture checks twice at the same moment (once for each tile):
    // the second finds the board already on its way.
    if (_done || !Solved()) return;
    _done = true;
    locked = true;
    Room::PlaySound("Success");
    // The tiles take no tap any more, and a collider shrunk to nothing would only warn.
    for (const auto& cell : cells)
        if (Level050Cell* c = cell.get())
            if (auto* collider = c->GetComponent<engine::BoxCollider2D>())
                collider->SetEnabled(false);
    engine::Ref<Level050Controller> self(this);
    engine::tween::Scale(transform(), engine::Vec3{0, 0, 0}, AWAY_TIME)
        .SetTarget(this)
        .OnComplete([self] {
            if (!self) return;
            self->gameObject()->SetActive(false);
            Room::Open();
        });
}
