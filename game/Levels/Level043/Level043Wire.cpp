/*
 * Marks the cable as laid when OnEntityUsed is called: placed turns true as the fade starts, and
 * from then on the tapes accept a tap.
 */
#include "game/Levels/Level043/Level043Wire.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"

KH_REGISTER(Level043Wire) {
    type.Field("placed", &Level043Wire::placed);
}

void Level043Wire::OnEntityUsed() {
    if (auto* cable = GetComponent<engine::SpriteRenderer>())
        engine::tween::Fade(cable, 1, FADE_TIME);
    placed = true;
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    Room::AdvanceHelp(HELP_DELAY);
}
