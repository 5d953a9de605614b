/*
 * Shows the opened box and switches off this object's own collider when the base class reports the
 * item used.
 */
#include "game/Levels/Level003/Level003Box.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Core/Room.h"

KH_REGISTER(Level003Box) {
    type.Field("openedBox", &Level003Box::openedBox);
}

void Level003Box::OnStart() {
    if (Room::IsPlaying(ROOM)) Room::ShowTutorial("Tutorial.Intro04");
}

void Level003Box::OnEntityUsed() {
    Room::PlaySound("CutBox");
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    // A missing openedBox skips only this step; the help still advances.
    if (auto* opened = Room::Required(*this, openedBox, "openedBox")) opened->SetActive(true);
    Room::AdvanceHelp();
}
