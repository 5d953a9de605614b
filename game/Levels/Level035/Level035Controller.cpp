/*
 * Holds the colour list the buttons share and decides whether they are all set right; a solved
 * check disables them before opening the room.
 */
#include "game/Levels/Level035/Level035Controller.h"

#include "engine/render/Sprite.h"
#include "game/Core/Room.h"
#include "game/Levels/Level035/Level035Button.h"

KH_REGISTER(Level035Controller) {
    type.Field("colors", &Level035Controller::colors);
    type.Field("buttons", &Level035Controller::buttons);
    type.Method("Check", &Level035Controller::Check);
}

bool Level035Controller::Solved() const {
    // An empty list would otherwise pass the loop and count as solved.
    if (buttons.empty()) return false;
    for (const engine::Ref<Level035Button>& button : buttons)
        if (!button || button->index != button->requiredIndex) return false;
    return true;
}

void Level035Controller::Check() {
    if (!Solved()) return;
    // Solved has already rejected empty Refs, so each one can be used here without a test.
    for (const engine::Ref<Level035Button>& button : buttons) button->SetEnabled(false);
    Room::PlaySound("Spell");
    Room::Open();
}
