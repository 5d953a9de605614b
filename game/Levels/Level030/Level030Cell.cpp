#include "game/Levels/Level030/Level030Cell.h"

#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Levels/Level030/Level030Controller.h"

KH_REGISTER(Level030Cell) {
    type.Field("active", &Level030Cell::active);
    type.Field("required", &Level030Cell::required);
    type.Field("controller", &Level030Cell::controller);
}

void Level030Cell::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    active = !active;
    // The check comes first: the tap that completes the pattern closes the panel while this
    // lamp is still fading in.
    if (auto* panel = Room::Required(*this, controller, "controller")) panel->Check();
    if (auto* lamp = GetComponent<engine::SpriteRenderer>())
        engine::tween::Fade(lamp, active ? 1 : 0, FADE_TIME);
    Room::PlaySound("Impulse");
    Room::AdvanceHelp(HELP_DELAY);
}
