/*
 * Hides the tapped object first, then shows openedGarbage if there is one; the creak and the help
 * step follow either way.
 */
#include "game/Levels/Level009/Level009Garbage.h"

#include "engine/core/GameObject.h"
#include "game/Core/Room.h"

KH_REGISTER(Level009Garbage) {
    type.Field("openedGarbage", &Level009Garbage::openedGarbage);
}

void Level009Garbage::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    gameObject()->SetActive(false);
    if (auto* opened = Room::Required(*this, openedGarbage, "openedGarbage"))
        opened->SetActive(true);
    Room::PlaySound("Creak");
    Room::AdvanceHelp();
}
