/*
 * Press and release only switch the handle object on and off. The click is a separate event and
 * the only one that calls ApplyInput, so holding the chain submits nothing.
 */
#include "game/Levels/Level080/Level080Chain.h"

#include "engine/core/GameObject.h"
#include "game/Core/Room.h"
#include "game/Levels/Level080/Level080Controller.h"

KH_REGISTER(Level080Chain) {
    type.Field("controller", &Level080Chain::controller);
    type.Field("activeObject", &Level080Chain::activeObject);
}

void Level080Chain::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    Room::SetActive(activeObject.get(), true);
}

void Level080Chain::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    Room::SetActive(activeObject.get(), false);
}

void Level080Chain::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (Level080Controller* lock = Room::Required(*this, controller, "controller"))
        lock->ApplyInput();
    // Help advances after a pull whatever the lock made of the colours.
    Room::AdvanceHelp();
}
