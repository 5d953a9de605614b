/*
 * Handles the tap that ends the room: the collider goes off first, so that a second tap does not
 * start another pull, and the tween's completion opens the room.
 */
#include "game/Levels/Level043/Level043Button.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level043Button) {}

void Level043Button::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    Room::PlaySound("Wind");
    // PULL is negative, so a handle at local y 1 ends at 0.4.
    engine::tween::LocalMoveY(transform(), transform()->localPosition().y + PULL, PULL_TIME)
        .SetEase(engine::Ease::OutExpo)
        .OnComplete([] { Room::Open(); });
    Room::AdvanceHelp();
}
