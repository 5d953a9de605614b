#include "game/Levels/Level016/Level016Box.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level016Box) {
    type.Field("targetPosition", &Level016Box::targetPosition);
    type.Field("targetCollider", &Level016Box::targetCollider);
}

void Level016Box::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    // The drawer opens once: its own collider goes, so later taps reach what it held.
    if (auto* collider = GetComponent<engine::PolygonCollider2D>()) collider->SetEnabled(false);
    engine::tween::LocalMove(transform(), targetPosition, SLIDE_TIME);
    if (engine::BoxCollider2D* inside = targetCollider.get()) inside->SetEnabled(true);
    Room::PlaySound("ShelveOpen");
    Room::AdvanceHelp(HELP_DELAY);
}
