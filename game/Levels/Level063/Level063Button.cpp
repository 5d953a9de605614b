/*
 * Passes the tapped symbol to the panel and advances the help, whether or not the symbol fitted
 * the code.
 */
#include "game/Levels/Level063/Level063Button.h"

#include "game/Core/Room.h"
#include "game/Levels/Level063/Level063Controller.h"

KH_REGISTER(Level063Button) {
    type.Field("symb", &Level063Button::symb);
    type.Field("controller", &Level063Button::controller);
}

void Level063Button::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (auto* panel = Room::Required(*this, controller, "controller")) panel->Enter(symb);
    Room::AdvanceHelp();
}
