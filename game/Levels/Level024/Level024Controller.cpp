#include "game/Levels/Level024/Level024Controller.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/Core/Room.h"
#include "game/Interaction/LevelKeyboardController.h"

KH_REGISTER(Level024Controller) {
    type.Field("controller", &Level024Controller::controller);
    type.Method("OnUnlocked", &Level024Controller::OnUnlocked);
}

void Level024Controller::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (auto* lock = Room::Required(*this, controller, "controller")) lock->ShowKeyboard();
    Room::AdvanceHelp();
}

void Level024Controller::OnUnlocked() {
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    if (auto* lock = Room::Required(*this, controller, "controller")) lock->HideKeyboard();
    Room::Open();
    // The walkthrough's last frame marks the code's keys; the right code ends it, so the corridor
    // takes its tap once the door is open.
    Room::AdvanceHelp();
}
