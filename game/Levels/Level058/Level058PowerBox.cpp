/*
 * Opens the box on a tap once both linked joints are activated; an earlier tap, or a missing
 * joint, leaves it shut with its collider on, so the player can try again. On success the collider
 * goes off, and the box opens just once.
 */
#include "game/Levels/Level058/Level058PowerBox.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/Core/Room.h"
#include "game/Levels/Level058/Level058Iso.h"

KH_REGISTER(Level058PowerBox) {
    type.Field("isoLeft", &Level058PowerBox::isoLeft);
    type.Field("isoRight", &Level058PowerBox::isoRight);
    type.Field("openedBox", &Level058PowerBox::openedBox);
}

void Level058PowerBox::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    const Level058Iso* left = Room::Required(*this, isoLeft, "isoLeft");
    const Level058Iso* right = Room::Required(*this, isoRight, "isoRight");
    if (!left || !right || !left->activated || !right->activated) return;
    Room::PlaySound("Creak");
    Room::SetActive(Room::Required(*this, openedBox, "openedBox"), true);
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    Room::AdvanceHelp();
}
