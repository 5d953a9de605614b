/*
 * Reads the state of all tiles afresh on each Check and opens the room only when none fails.
 */
#include "game/Levels/Level066/Level066Controller.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Core/Room.h"
#include "game/Levels/Level066/Level066PictureButton.h"

KH_REGISTER(Level066Controller) {
    type.Field("buttons", &Level066Controller::buttons);
    type.Method("Check", &Level066Controller::Check);
}

bool Level066Controller::Solved() const {
    // Without this an empty list would pass the loop and count as solved.
    if (buttons.empty()) return false;
    for (const engine::Ref<Level066PictureButton>& button : buttons)
        if (!button || !button->ShowsTarget()) return false;
    return true;
}

void Level066Controller::Check() {
    // Past this point every reference is known to be set, so the loop below uses the buttons
    // without testing them.
    if (!Solved()) return;
    // The tiles take no more taps while the door opens.
    for (const engine::Ref<Level066PictureButton>& button : buttons)
        if (auto* collider = button->GetComponent<engine::BoxCollider2D>())
            collider->SetEnabled(false);
    Room::PlaySound("Success");
    Room::Open();
}
