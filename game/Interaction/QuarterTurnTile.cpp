/*
 * Turns a tile by one position per tap and reports the finished turn. A tap changes _rotation at
 * once and the tween brings the picture after it, with _locked held until OnTurned has returned.
 * While the tile turns, Valid therefore answers for the position it is heading to.
 */
#include "game/Interaction/QuarterTurnTile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"

KH_REGISTER(QuarterTurnTile) {
    type.Field("_rotation", &QuarterTurnTile::_rotation);
    type.Field("_degreesOfFreedom", &QuarterTurnTile::_degreesOfFreedom);
    type.Field("_requiredRotation", &QuarterTurnTile::_requiredRotation);
    type.Field("_initilRotation", &QuarterTurnTile::_initilRotation);
    type.Field("_locked", &QuarterTurnTile::_locked);
}

void QuarterTurnTile::Start() {
    _rotation = _initilRotation;
    transform()->SetLocalEulerAngles({0, 0, 90.0f * static_cast<float>(_rotation)});
    _collider = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
    OnStart();
}

void QuarterTurnTile::TurnOff() {
    // The collider is switched off instead of setting _locked, because a turn that ends later
    // clears _locked again.
    if (engine::Collider2D* collider = _collider.get()) collider->SetEnabled(false);
}

void QuarterTurnTile::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (_locked) return;
    Room::PlaySound("Rotate");
    _locked = true;
    // With 4 positions, 3 goes back to 0; with 2, the tile alternates between 0 and 1.
    _rotation = (_rotation + 1) % Positions();
    // The tile may be gone when the tween completes, so the callback holds a Ref and checks it.
    engine::Ref<QuarterTurnTile> self(this);
    engine::KillTweens(transform());
    // The shortest way: a further quarter anticlockwise, or back to 0 from the last position.
    engine::tween::LocalRotate(transform(), {0, 0, 90.0f * static_cast<float>(_rotation)},
                               TURN_TIME)
        .SetEase(engine::Ease::InOutBack)
        .OnComplete([self] {
            if (QuarterTurnTile* tile = self.get()) {
                tile->OnTurned();
                tile->_locked = false;
            }
        });
    if (Valid()) Room::AdvanceHelp(HELP_DELAY);
}
