/*
 * Hands over the frozen mould on a tap, then hides itself so it can be taken only once. If the
 * mould is not set, the door stays as it was.
 */
#include "game/Levels/Level047/Level047FridgeIce.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Core/Room.h"
#include "game/Interaction/Entity.h"

KH_REGISTER(Level047FridgeIce) {
    type.Field("frozenBox", &Level047FridgeIce::frozenBox);
}

void Level047FridgeIce::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Entity* frozen = Room::Required(*this, frozenBox, "frozenBox");
    if (!frozen) return;
    frozen->transform()->SetPosition(transform()->position());
    frozen->Push();
    gameObject()->SetActive(false);
}
