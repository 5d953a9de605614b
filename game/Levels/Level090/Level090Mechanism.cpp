/*
 * Turns one dial a step per tap and reports to the row when the turn ends. _index moves on at the
 * tap, while the handle and the ball take TURN_TIME to catch up, so Valid speaks for the position
 * the dial is heading to. The collider is off in between, which keeps turns from overlapping.
 */
#include "game/Levels/Level090/Level090Mechanism.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level090/Level090Controller.h"

KH_REGISTER(Level090Mechanism) {
    type.Field("_handle", &Level090Mechanism::_handle);
    type.Field("_ball", &Level090Mechanism::_ball);
    type.Field("_requiredIndex", &Level090Mechanism::_requiredIndex);
    type.Field("_controller", &Level090Mechanism::_controller);
    type.Field("_rotation", &Level090Mechanism::_rotation);
    type.Field("_ballRotation", &Level090Mechanism::_ballRotation);
    type.Field("_index", &Level090Mechanism::_index);
}

void Level090Mechanism::Awake() {
    _collider = GetComponent<engine::Collider2D>();
}

void Level090Mechanism::Start() {
    // The handle and the ball stand at the start position whatever the template drew.
    const float angle = STEP * static_cast<float>(_index);
    // At index 3 the handle stands at -90 and the ball at +90; the two cancel out, which leaves
    // the ball upright.
    if (engine::GameObject* handle = _handle.get())
        handle->transform()->SetLocalEulerAngles({0, 0, -angle});
    if (engine::GameObject* ball = _ball.get())
        ball->transform()->SetLocalEulerAngles({0, 0, angle});
}

void Level090Mechanism::TurnOff() {
    if (engine::Collider2D* collider = _collider.get()) collider->SetEnabled(false);
}

void Level090Mechanism::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    engine::GameObject* handle = Room::Required(*this, _handle, "_handle");
    if (!handle) return;
    Room::PlaySound("Rotate");
    if (engine::Collider2D* collider = _collider.get()) collider->SetEnabled(false);
    // Twelve steps of 30 degrees make a full turn, so 11 goes back to 0.
    _index = (_index + 1) % POSITIONS;

    const float angle = STEP * static_cast<float>(_index);
    _rotation = {0, 0, -angle};
    _ballRotation = {0, 0, angle};
    engine::Ref<Level090Mechanism> self(this);
    engine::tween::LocalRotate(handle->transform(), _rotation, TURN_TIME).OnComplete([self] {
        Level090Mechanism* dial = self.get();
        if (!dial) return;
        // Taps must come back before the row is checked: if the row is solved, Check switches this
        // collider off again, and the reverse order would leave a solved dial open to taps.
        if (engine::Collider2D* collider = dial->_collider.get()) collider->SetEnabled(true);
        if (Level090Controller* row = dial->_controller.get()) row->Check();
    });
    if (engine::GameObject* ball = _ball.get())
        engine::tween::LocalRotate(ball->transform(), _ballRotation, TURN_TIME);
    // Asked at the tap, but the delay is 0.1 seconds longer than the turn, so the walkthrough
    // moves on once the dial stands still.
    if (Valid()) Room::AdvanceHelp(HELP_DELAY);
}
