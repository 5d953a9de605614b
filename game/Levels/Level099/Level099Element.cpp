/*
 * Passes the end of a tile's turn to its panel's Check and keeps no state itself.
 */
#include "game/Levels/Level099/Level099Element.h"

#include "game/Core/Room.h"
#include "game/Levels/Level099/Level099Minigame.h"

KH_REGISTER(Level099Element) {
    type.Field("_controller", &Level099Element::_controller);
}

void Level099Element::OnTurned() {
    if (Level099Minigame* panel = Room::Required(*this, _controller, "_controller")) panel->Check();
}
