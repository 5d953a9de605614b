/*
 * Takes a plank off the door when it is tapped with its tool selected. The drop and the fade start
 * together, but the controller is told only when the fade ends and the plank is hidden, so the
 * count that opens the room never runs ahead of what the player sees.
 */
#include "game/Levels/Level037/Level037Plank.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Interaction/Entity.h"
#include "game/Levels/Level037/Level037Controller.h"

KH_REGISTER(Level037Plank) {
    type.Field("targetEntity", &Level037Plank::targetEntity);
    type.Field("controller", &Level037Plank::controller);
}

void Level037Plank::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (!targetEntity || Room::SelectedItem() != targetEntity.get()) return;
    // The collider goes at once, so a second blow while the plank falls counts for nothing.
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    engine::tween::LocalMoveY(transform(), transform()->localPosition().y - DROP, DROP_TIME);
    Room::PlaySound("Hit");
    engine::Ref<Level037Plank> self(this);
    // Called after the fade, or at once when there is no sprite to fade, so the plank is counted
    // either way.
    auto gone = [self] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        if (Level037Controller* counter = Room::Required(*self, self->controller, "controller"))
            counter->RemovePlank();
    };
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        engine::tween::Fade(sprite, 0, FADE_TIME).OnComplete(gone);
    else
        gone();
    Room::AdvanceHelp();
}
