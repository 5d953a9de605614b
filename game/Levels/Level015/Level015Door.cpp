/*
 * Each tap reads the piano's present height, so no state is shared with the valve beyond the piano
 * itself and the limit.
 */
#include "game/Levels/Level015/Level015Door.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/Core/Room.h"
#include "game/Levels/Level015/Level015Valve.h"

KH_REGISTER(Level015Door) {
    type.Field("piano", &Level015Door::piano);
    type.Field("valveCollider", &Level015Door::valveCollider);
}

void Level015Door::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    engine::GameObject* lifted = Room::Required(*this, piano, "piano");
    // The limit is the one at which the valve locks: at 3.19 a tap does nothing, at 3.2 the room
    // opens.
    if (!lifted || !Level015Valve::HighEnough(lifted->transform()->localPosition().y)) return;
    if (engine::Collider2D* collider = valveCollider.get()) collider->SetEnabled(false);
    Room::Open();
    Room::AdvanceHelp();
}
