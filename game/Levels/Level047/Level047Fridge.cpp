#include "game/Levels/Level047/Level047Fridge.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"

KH_REGISTER(Level047Fridge) {
    type.Field("placed", &Level047Fridge::placed);
}

void Level047Fridge::OnEntityUsed() {
    // The fridge's own picture is its shut door, clear until the mould is in.
    if (auto* door = GetComponent<engine::SpriteRenderer>())
        engine::tween::Fade(door, 1, FADE_TIME);
    placed = true;
    Room::AdvanceHelp(HELP_DELAY);
}
