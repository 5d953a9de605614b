/*
 * Compares the places of all knobs with each stored combination whenever a knob comes to rest.
 * Matches are remembered in `state` between calls, so the figures can be found one at a time. Once
 * every mark is set, the knobs are disabled and the panel slides up, and the end of that slide
 * opens the room.
 */
#include "game/Levels/Level040/Level040Controller.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level040/Level040Button.h"

KH_REGISTER(Level040Controller) {
    type.Field("buttons", &Level040Controller::buttons);
    type.Field("figures", &Level040Controller::figures);
    type.Field("state", &Level040Controller::state);
    type.Field("combinations", &Level040Controller::combinations);
    type.Field("field", &Level040Controller::field);
    type.Field("tmpIndexes", &Level040Controller::tmpIndexes);
}

void Level040Controller::Check() {
    if (_solved) return;
    tmpIndexes.assign(buttons.size(), 0);
    for (size_t k = 0; k < buttons.size(); ++k)
        if (const Level040Button* knob = buttons[k].get()) tmpIndexes[k] = knob->index;
    state.resize(combinations.size(), 0);
    for (size_t i = 0; i < combinations.size(); ++i) {
        // Whole vectors are compared, so {5, 1, 0, 6} marks figure 0 but {5, 1, 0, 5} marks none.
        if (state[i] || tmpIndexes != combinations[i]) continue;
        Room::PlaySound("Spell");
        if (i < figures.size())
            if (engine::SpriteRenderer* figure = figures[i].get())
                engine::tween::Fade(figure, DARK_ALPHA, FADE_TIME);
        state[i] = 1;
    }
    if (!std::all_of(state.begin(), state.end(), [](int reached) { return reached != 0; }))
        return;
    // Another knob may still be sliding and call Check later; the flag keeps the room from being
    // opened twice.
    _solved = true;
    for (const engine::Ref<Level040Button>& knob : buttons)
        if (Level040Button* b = knob.get()) b->SetEnabled(false);
    Room::PlaySound("Wind");
    engine::Ref<Level040Controller> self(this);
    const auto open = [self] {
        if (self) Room::Open();
    };
    if (engine::Transform* panel = Room::Required(*this, field, "field")) {
        engine::tween::LocalMoveY(panel, FIELD_UP_Y, FIELD_TIME)
            .SetEase(engine::Ease::InOutExpo)
            .OnComplete(open);
    } else {
        // With no panel to slide there is no tween to wait for.
        open();
    }
}
