/*
 * Disables itself on a completed shake, then tweens the picture down to the floor, with the thud
 * when it lands.
 */
#include "game/Levels/Level037/Level037Picture.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level037Picture) {}

void Level037Picture::OnShakeComplete() {
    SetEnabled(false);
    engine::tween::LocalMoveY(transform(), FLOOR_Y, FALL_TIME)
        .SetEase(engine::Ease::InOutExpo)
        .OnComplete([] { Room::PlaySound("HitBox"); });
    Room::AdvanceHelp(HELP_DELAY);
}
