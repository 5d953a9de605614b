/*
 * Winds the clock once the fridge has been filled, then reveals the ice. A tap before that does
 * nothing and leaves the collider on, so the player can try again; the tap that counts switches
 * the collider off before the turn begins.
 */
#include "game/Levels/Level047/Level047Clock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level047/Level047Fridge.h"
#include "game/Levels/Level047/Level047FridgeIce.h"

KH_REGISTER(Level047Clock) {
    type.Field("fridge", &Level047Clock::fridge);
    type.Field("fridgeIce", &Level047Clock::fridgeIce);
}

void Level047Clock::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Level047Fridge* box = Room::Required(*this, fridge, "fridge");
    if (!box || !box->placed) return;
    Room::PlaySound("Time");
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    engine::Vec3 angles = transform()->localEulerAngles();
    // 720 degrees end on the angle they began at, so the tween has to keep whole turns or the
    // hands would not move.
    angles.z -= TURN;
    // Copied to a local so that the callback does not need the clock itself when the turn ends.
    engine::Ref<Level047FridgeIce> ice = fridgeIce;
    engine::tween::LocalRotate(transform(), angles, TURN_TIME,
                               engine::tween::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::InOutExpo)
        .OnComplete([ice] {
            Room::PlaySound("Breathing");
            if (Level047FridgeIce* frost = ice.get()) frost->gameObject()->SetActive(true);
        });
    box->SetEnabled(false);  // the fridge takes nothing more
    Room::AdvanceHelp(HELP_DELAY);
}
