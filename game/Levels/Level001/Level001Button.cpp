#include "game/Levels/Level001/Level001Button.h"

#include "game/Core/Room.h"

KH_REGISTER(Level001Button) {}

void Level001Button::Start() {
    // The second message follows once the player has dismissed the first.
    if (Room::IsPlaying(ROOM)) Room::ShowTutorial("Tutorial.Intro00", "Tutorial.Intro01");
}

void Level001Button::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Room::AdvanceHelp();
    Room::PlaySound("Bell");
    Room::Open();
}
