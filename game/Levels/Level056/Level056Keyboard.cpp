/*
 * A tap shows the keyboard through the lock and moves the walkthrough on; OnUnlocked, registered
 * by name, undoes that and opens the room. If the controller is not set, only the keyboard call is
 * skipped: the room still opens.
 */
#include "game/Levels/Level056/Level056Keyboard.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/Core/Room.h"
#include "game/Interaction/LevelKeyboardController.h"

KH_REGISTER(Level056Keyboard) {
    type.Field("controller", &Level056Keyboard::controller);
    type.Method("OnUnlocked", &Level056Keyboard::OnUnlocked);
}

void Level056Keyboard::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (auto* lock = Room::Required(*this, controller, "controller")) lock->ShowKeyboard();
    Room::AdvanceHelp();
}

void Level056Keyboard::OnUnlocked() {
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    if (auto* lock = Room::Required(*this, controller, "controller")) lock->HideKeyboard();
    Room::Open();
    // The walkthrough's last frame marks the code's keys; the right code ends it.
    Room::AdvanceHelp();
}
