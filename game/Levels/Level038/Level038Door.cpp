/*
 * On use, opens the room first and only then fades the padlock, so an unset `hint` skips just the
 * fade.
 */
#include "game/Levels/Level038/Level038Door.h"

#include "engine/render/RenderTweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level038Door) {
    type.Field("hint", &Level038Door::hint);
}

void Level038Door::OnEntityUsed() {
    Room::Open();
    if (engine::SpriteRenderer* padlock = Room::Required(*this, hint, "hint"))
        engine::tween::Fade(padlock, 0, HINT_FADE_TIME);
    Room::AdvanceHelp();
}
