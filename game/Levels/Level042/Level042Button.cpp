/*
 * Turns each release of the button into one check of the whole machine: Result reads the planks,
 * and the number is offered to the lamps in results. Lamps keep their own activated flag, so
 * progress builds up over several presses. The release that finds them all lit sets done, starts
 * the bars moving and opens the room at once, without waiting for the tweens.
 */
#include "game/Levels/Level042/Level042Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level042/Level042Plank.h"
#include "game/Levels/Level042/Level042Result.h"

KH_REGISTER(Level042Button) {
    type.Field("planks", &Level042Button::planks);
    type.Field("spriteNormal", &Level042Button::spriteNormal);
    type.Field("spriteDown", &Level042Button::spriteDown);
    type.Field("results", &Level042Button::results);
    type.Field("removable", &Level042Button::removable);
    type.Field("done", &Level042Button::done);
}

int Level042Button::Result() const {
    int v[4] = {0, 0, 0, 0};
    // Entries past the fourth are ignored. Planks showing 3, 4 and 2 with no fourth give 3 + 4 - 2
    // x 0 = 7.
    for (size_t i = 0; i < 4 && i < planks.size(); ++i)
        if (const Level042Plank* plank = planks[i].get()) v[i] = plank->GetValue();
    return Compute(v[0], v[1], v[2], v[3]);
}

void Level042Button::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    Room::SetActive(spriteNormal, false);
    Room::SetActive(spriteDown, true);
}

void Level042Button::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    Room::AdvanceHelp(HELP_DELAY);
    Room::PlaySound("Button");
    Room::SetActive(spriteDown, false);
    Room::SetActive(spriteNormal, true);
    // The button still clicks and springs back after this, but the bars are not lifted twice.
    if (done) return;
    const int v = Result();
    bool all = true;
    for (const engine::Ref<Level042Result>& ref : results) {
        Level042Result* result = ref.get();
        if (!result) continue;
        if (result->requiredValue == v) result->Activate();
        // Read after Activate, so a lamp lit by this very press counts. Empty references are
        // skipped and hold nothing back.
        all = all && result->activated;
    }
    if (!all) return;
    done = true;
    // Lifted out of the room, they are put away: on a tall screen the space above the room
    // would show them.
    for (const engine::Ref<engine::Transform>& ref : removable)
        if (engine::Transform* t = ref.get())
            engine::tween::LocalMoveY(t, t->localPosition().y + LIFT, LIFT_TIME)
                .SetEase(engine::Ease::InOutExpo)
                .OnComplete([ref] {
                    if (engine::Transform* lifted = ref.get())
                        lifted->gameObject()->SetActive(false);
                });
    Room::Open();
}
