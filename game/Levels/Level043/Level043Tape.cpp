/*
 * Fades in a strip when tapped with the right item after the wire is placed; otherwise the tap is
 * ignored without a sound.
 */
#include "game/Levels/Level043/Level043Tape.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Interaction/Entity.h"
#include "game/Levels/Level043/Level043Wire.h"

KH_REGISTER(Level043Tape) {
    type.Field("targetEntity", &Level043Tape::targetEntity);
    type.Field("wire", &Level043Tape::wire);
    type.Field("placed", &Level043Tape::placed);
}

void Level043Tape::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    const Level043Wire* cable = Room::Required(*this, wire, "wire");
    if (!cable || !cable->placed) return;
    // Without the first test, an unset targetEntity would match a null selection.
    if (!targetEntity || Room::SelectedItem() != targetEntity.get()) return;
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    if (auto* strip = GetComponent<engine::SpriteRenderer>())
        engine::tween::Fade(strip, 1, FADE_TIME);
    // Set while the fade is still running, so the touch screen can already count this tape.
    placed = true;
    Room::PlaySound("WindShort");
    Room::AdvanceHelp(HELP_DELAY);
}
