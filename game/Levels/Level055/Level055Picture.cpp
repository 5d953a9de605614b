/*
 * When the shake completes, the component disables itself and slides the picture down; the hole's
 * collider comes on only as that slide ends, through a reference the callback holds for itself.
 */
#include "game/Levels/Level055/Level055Picture.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level055Picture) {
    type.Field("holeCollider", &Level055Picture::holeCollider);
}

void Level055Picture::OnShakeComplete() {
    SetEnabled(false);
    engine::Ref<engine::BoxCollider2D> hole = holeCollider;
    engine::tween::LocalMoveY(transform(), FALLEN_Y, FALL_TIME).OnComplete([hole] {
        if (engine::BoxCollider2D* collider = hole.get()) collider->SetEnabled(true);
    });
    Room::AdvanceHelp(HELP_DELAY);
}
