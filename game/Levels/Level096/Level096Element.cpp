/*
 * Links a tile to its panel: when a turn ends, `OnTurned` runs `Check` on the panel in
 * `_controller`.
 */
#include "game/Levels/Level096/Level096Element.h"

#include "game/Core/Room.h"
#include "game/Levels/Level096/Level096Minigame.h"

KH_REGISTER(Level096Element) {
    type.Field("_controller", &Level096Element::_controller);
}

void Level096Element::OnTurned() {
    if (Level096Minigame* panel = Room::Required(*this, _controller, "_controller")) panel->Check();
}
