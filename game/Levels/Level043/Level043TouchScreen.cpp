/*
 * Opens the box on a tap once the tapes are placed, with the box's own active state serving as the
 * record that it is done.
 */
#include "game/Levels/Level043/Level043TouchScreen.h"

#include "engine/core/GameObject.h"
#include "game/Core/Room.h"
#include "game/Levels/Level043/Level043Tape.h"

KH_REGISTER(Level043TouchScreen) {
    type.Field("openedBox", &Level043TouchScreen::openedBox);
    type.Field("tapes", &Level043TouchScreen::tapes);
}

void Level043TouchScreen::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    engine::GameObject* box = Room::Required(*this, openedBox, "openedBox");
    if (!box || box->activeSelf()) return;
    // An empty reference counts as a tape not yet placed and keeps the box shut.
    for (const engine::Ref<Level043Tape>& tape : tapes)
        if (!tape || !tape->placed) return;
    box->SetActive(true);
    Room::PlaySound("Impulse");
    Room::AdvanceHelp();
}
