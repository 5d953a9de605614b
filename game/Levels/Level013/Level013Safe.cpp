/*
 * A tap switches this closed object off and the open one on; if the open one is missing, the sound
 * and the walkthrough still go on.
 */
#include "game/Levels/Level013/Level013Safe.h"

#include "engine/core/GameObject.h"
#include "game/Core/Room.h"

KH_REGISTER(Level013Safe) {
    type.Field("safeOpened", &Level013Safe::safeOpened);
}

void Level013Safe::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    gameObject()->SetActive(false);
    if (engine::GameObject* opened = Room::Required(*this, safeOpened, "safeOpened"))
        opened->SetActive(true);
    Room::PlaySound("Creak");
    Room::AdvanceHelp();
}
