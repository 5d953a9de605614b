/*
 * A tap switches the cable object on and then activates the linked tip; the cable's own active
 * flag doubles as the done marker, so no separate state is kept.
 */
#include "game/Levels/Level056/Level056Wall.h"

#include "engine/core/GameObject.h"
#include "game/Core/Room.h"
#include "game/Levels/Level056/Level056Tip.h"

KH_REGISTER(Level056Wall) {
    type.Field("wire", &Level056Wall::wire);
    type.Field("tip", &Level056Wall::tip);
}

void Level056Wall::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    engine::GameObject* cable = Room::Required(*this, wire, "wire");
    if (!cable || cable->activeSelf()) return;
    Room::PlaySound("Button");
    cable->SetActive(true);
    if (Level056Tip* screen = Room::Required(*this, tip, "tip")) screen->Activate();
    Room::AdvanceHelp();
}
