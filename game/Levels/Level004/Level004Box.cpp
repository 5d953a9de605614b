/*
 * Replaces the box on the shelf with the fallen one when the base class reports a complete shake.
 */
#include "game/Levels/Level004/Level004Box.h"

#include "engine/core/GameObject.h"
#include "game/Core/Room.h"

KH_REGISTER(Level004Box) {
    type.Field("boxOpened", &Level004Box::boxOpened);
}

void Level004Box::OnStart() {
    if (Room::IsPlaying(ROOM)) Room::ShowTutorial("Tutorial.Intro05");
}

void Level004Box::OnShakeComplete() {
    SetEnabled(false);  // the box falls once
    if (auto* opened = Room::Required(*this, boxOpened, "boxOpened")) opened->SetActive(true);
    // The two calls below take nothing from this object, so it can already be inactive.
    gameObject()->SetActive(false);
    Room::PlaySound("DropBox");
    Room::AdvanceHelp();
}
