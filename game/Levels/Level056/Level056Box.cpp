/*
 * A tap slides the lid to targetPosition, and only the end of that slide turns on the remote's
 * collider.
 */
#include "game/Levels/Level056/Level056Box.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level056Box) {
    type.Field("targetPosition", &Level056Box::targetPosition);
    type.Field("remoteCollider", &Level056Box::remoteCollider);
}

void Level056Box::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Room::PlaySound("ShelveOpen");
    // Off before the slide starts, so a second tap cannot start it again.
    if (auto* own = GetComponent<engine::BoxCollider2D>()) own->SetEnabled(false);
    engine::Ref<engine::BoxCollider2D> remote = remoteCollider;
    engine::tween::LocalMove(transform(), targetPosition, OPEN_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete([remote] {
            if (engine::BoxCollider2D* collider = remote.get()) collider->SetEnabled(true);
        });
    Room::AdvanceHelp(HELP_DELAY);
}
