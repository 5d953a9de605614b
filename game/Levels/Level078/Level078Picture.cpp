/*
 * Passes a click on while the controller is enabled, then advances the help whether the picture
 * was right or wrong.
 */
#include "game/Levels/Level078/Level078Picture.h"

#include "game/Core/Room.h"
#include "game/Levels/Level078/Level078Controller.h"

KH_REGISTER(Level078Picture) {
    type.Field("controller", &Level078Picture::controller);
}

void Level078Picture::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Level078Controller* wall = Room::Required(*this, controller, "controller");
    // EnterPicture does not test this itself.
    if (!wall || !wall->enabled()) return;
    wall->EnterPicture(this);
    Room::AdvanceHelp();
}
