/*
 * Runs a ring puzzle from the first tap to the opened box. The tap switches off the box's own
 * collider and scales the close-up to 1. CheckPuzzle, called by the rings, then reads both angles
 * and, once both are home, shrinks the close-up and swaps this object for openedBox.
 */
#include "game/Levels/Level010/Level010Box.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level010Box) {
    type.Field("ring03", &Level010Box::ring03);
    type.Field("ring04", &Level010Box::ring04);
    type.Field("miniGame", &Level010Box::miniGame);
    type.Field("openedBox", &Level010Box::openedBox);
    type.Method("CheckPuzzle", &Level010Box::CheckPuzzle);
}

void Level010Box::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    if (auto* closeUp = Room::Required(*this, miniGame, "miniGame")) {
        closeUp->SetActive(true);
        engine::tween::Scale(closeUp->transform(), 1, 0.5f);
    }
    Room::PlaySound("Wind");
    Room::AdvanceHelp(0.6f);
}

bool Level010Box::AtHome(float rotation) {
    // Home straddles the wrap at 360, hence two ranges: 355 passes the first test and 5 the
    // second, while 10 and 350 fail both.
    return rotation > 360 - HOME_TOLERANCE || rotation < HOME_TOLERANCE;
}

void Level010Box::CheckPuzzle() {
    engine::Transform* a = ring03.get();
    engine::Transform* b = ring04.get();
    engine::GameObject* closeUp = miniGame.get();
    // _opening stays set, so a release during the one-second shrink cannot start a second one.
    if (_opening || !a || !b || !closeUp) return;
    if (!AtHome(a->localEulerAngles().z) || !AtHome(b->localEulerAngles().z)) return;
    _opening = true;
    engine::Ref<Level010Box> self(this);
    engine::tween::Scale(closeUp->transform(), 0, 1).OnComplete([self] {
        if (!self) return;
        Room::SetActive(self->miniGame.get(), false);
        Room::SetActive(self->openedBox.get(), true);
        self->gameObject()->SetActive(false);
        Room::PlaySound("Creak");
    });
}

bool Level010Box::AngleNear(float targetAngle, float requiredAngle, float delta) {
    // A range reaching below 0 is split: for 0 and delta 10, above 350 up to 360, or from 0 to
    // just under 10.
    if (requiredAngle - delta < 0)
        return (targetAngle <= 360 && targetAngle > requiredAngle - delta + 360) ||
               (targetAngle >= 0 && targetAngle < requiredAngle + delta);
    return targetAngle > requiredAngle - delta && targetAngle < requiredAngle + delta;
}
