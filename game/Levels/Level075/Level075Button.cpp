/*
 * Sinks the button on press and, on release, springs it back and turns its ring, provided the
 * board is free at both moments. The pushed flag links the two events.
 */
#include "game/Levels/Level075/Level075Button.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level075/Level075Controller.h"

KH_REGISTER(Level075Button) {
    type.Field("controller", &Level075Button::controller);
    type.Field("circleId", &Level075Button::circleId);
    type.Field("_pushed", &Level075Button::_pushed);
}

bool Level075Button::BoardFree() {
    const Level075Controller* board = Room::Required(*this, controller, "controller");
    return board && !board->Blocked();
}

void Level075Button::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (!BoardFree()) return;
    engine::KillTweens(_transform);
    engine::tween::Scale(_transform, PRESSED_SCALE, PRESS_TIME);
    _pushed = true;
}

void Level075Button::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    // The board is asked again, as another turn may have begun since the press.
    if (_pushed && BoardFree()) {
        engine::KillTweens(_transform);
        engine::tween::Scale(_transform, 1, PRESS_TIME);
        // BoardFree has just found the controller present, so it is used here without another
        // test.
        controller->RotateCircle(circleId, false);
        Room::PlaySound("Flip");
        Room::AdvanceHelp(HELP_DELAY);
    }
    // Cleared even when the turn was refused, so an old press cannot count for a later release.
    _pushed = false;
}
