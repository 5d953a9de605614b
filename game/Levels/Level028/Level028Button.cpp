/*
 * Turns a tile with two scale tweens, one after the other: it shrinks for 0.2 s and springs back
 * from 0.25 s on. The face is switched at the end of the shrink, while the tile is small, and the
 * letter reaches the board only when the spring ends, 0.45 s after the tap. `flipped` is set at
 * the tap and cleared at the end of FlipBack, so taps are refused during both turns.
 */
#include "game/Levels/Level028/Level028Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level028/Level028Controller.h"

KH_REGISTER(Level028Button) {
    type.Field("content", &Level028Button::content);
    type.Field("key", &Level028Button::key);
    type.Field("flipped", &Level028Button::flipped);
    type.Field("controller", &Level028Button::controller);
}

void Level028Button::Start() {
    const auto& children = transform()->children();
    if (!children.empty()) content = children.front()->gameObject();
}

void Level028Button::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (!enabled() || flipped) return;
    flipped = true;
    Room::PlaySound("Button");
    // The callbacks run after this method has returned, so they hold a Ref and test it before
    // touching the tile.
    engine::Ref<Level028Button> self(this);
    engine::tween::Scale(transform(), SHRINK_SCALE, TURN_TIME).OnComplete([self] {
        if (self) Room::SetActive(self->content.get(), true);
    });
    engine::tween::Scale(transform(), 1, TURN_TIME)
        .SetDelay(SPRING_DELAY)
        .SetEase(engine::Ease::OutElastic)
        .OnComplete([self] {
            if (!self) return;
            if (Level028Controller* board = Room::Required(*self, self->controller, "controller"))
                board->EnterKey(self->key);
        });
    Room::AdvanceHelp(HELP_DELAY);
}

void Level028Button::FlipBack() {
    engine::Ref<Level028Button> self(this);
    engine::tween::Scale(transform(), SHRINK_SCALE, TURN_TIME).OnComplete([self] {
        if (self) Room::SetActive(self->content.get(), false);
    });
    engine::tween::Scale(transform(), 1, TURN_TIME)
        .SetDelay(SPRING_DELAY)
        .SetEase(engine::Ease::OutElastic)
        .OnComplete([self] {
            if (self) self->flipped = false;
        });
}
