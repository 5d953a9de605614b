/*
 * Turns a tap into a sound, a punch of the button's scale and a PressButton call that passes the
 * button itself, which the panel compares with the next entry of its order.
 */
#include "game/Levels/Level033/Level033Button.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level033/Level033Controller.h"

KH_REGISTER(Level033Button) {
    type.Field("controller", &Level033Button::controller);
}

void Level033Button::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Room::PlaySound("Impulse");
    // A press shows on the button whatever the panel makes of it.
    engine::KillTweens(transform(), true);
    // Negative x and y make the button sink, from scale 1 towards about 0.88.
    engine::tween::PunchScale(transform(), engine::Vec3{-0.12f, -0.12f, 0}, PUNCH_TIME, 6, 0.5f);
    if (auto* panel = Room::Required(*this, controller, "controller")) panel->PressButton(this);
    Room::AdvanceHelp();
}
