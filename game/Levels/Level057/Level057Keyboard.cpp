/*
 * Brings the lamp board down with one tap. The tap turns off this object's collider, switches the
 * board object on and tweens its local y to 0; each step of the tween passes the current height to
 * Level057Field::FollowShadow, so the shadow keeps pace with the board.
 */
#include "game/Levels/Level057/Level057Keyboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level057/Level057Field.h"

KH_REGISTER(Level057Keyboard) {
    type.Field("field", &Level057Keyboard::field);
    type.Field("shadow", &Level057Keyboard::shadow);
}

void Level057Keyboard::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    Room::PlaySound("Wind");
    if (engine::Transform* board = Room::Required(*this, field, "field")) {
        // Out of sight under the ceiling the board is switched off, so nothing there takes taps.
        board->gameObject()->SetActive(true);
        engine::Ref<engine::Transform> moving(board);
        engine::Ref<engine::SpriteRenderer> dark = shadow;
        engine::tween::LocalMoveY(board, 0, LOWER_TIME)
            .SetEase(engine::Ease::OutBack)
            .OnUpdate([moving, dark] {
                if (moving) Level057Field::FollowShadow(dark.get(), moving->localPosition().y);
            });
    }
    // HELP_DELAY (0.9) outlasts LOWER_TIME (0.8), so the help step is due after the board has
    // settled.
    Room::AdvanceHelp(HELP_DELAY);
}
