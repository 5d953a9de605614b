/*
 * On a tap, hides its own object and shows the one in `closedBox`, so the two stand in for each
 * other as one locker.
 */
#include "game/Levels/Level021/Level021Box.h"

#include "engine/core/GameObject.h"
#include "game/Core/Room.h"

KH_REGISTER(Level021Box) {
    type.Field("closedBox", &Level021Box::closedBox);
}

void Level021Box::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Room::PlaySound("Creak");
    gameObject()->SetActive(false);
    if (engine::GameObject* open = Room::Required(*this, closedBox, "closedBox"))
        open->SetActive(true);
    Room::AdvanceHelp();
}
