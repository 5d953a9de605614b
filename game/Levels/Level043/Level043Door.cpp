/*
 * Slides the door on a tap, switching its collider off first because the move is relative and a
 * second one would add to it.
 */
#include "game/Levels/Level043/Level043Door.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level043Door) {}

void Level043Door::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    Room::PlaySound("Creak");
    // A door at local x 2 ends at 1.5.
    engine::tween::LocalMoveX(transform(), transform()->localPosition().x + SLIDE, SLIDE_TIME);
    Room::AdvanceHelp(HELP_DELAY);
}
