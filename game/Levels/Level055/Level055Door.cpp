/*
 * A tap turns off the door's own collider before the room opens, then the crank's, so neither
 * takes another touch, and moves the walkthrough on.
 */
#include "game/Levels/Level055/Level055Door.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/Core/Room.h"

KH_REGISTER(Level055Door) {
    type.Field("handleCollider", &Level055Door::handleCollider);
}

void Level055Door::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (auto* own = GetComponent<engine::BoxCollider2D>()) own->SetEnabled(false);
    Room::Open();
    if (engine::BoxCollider2D* crank = handleCollider.get()) crank->SetEnabled(false);
    Room::AdvanceHelp();
}
