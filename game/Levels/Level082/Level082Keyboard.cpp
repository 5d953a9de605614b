/*
 * Handles the drag callbacks of the power cover, keeping the creak to one playing and lighting the
 * frames when the cover is released low enough.
 */
#include "game/Levels/Level082/Level082Keyboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Core/Room.h"

KH_REGISTER(Level082Keyboard) {
    type.Field("frames", &Level082Keyboard::frames);
    type.Field("soundPlayed", &Level082Keyboard::soundPlayed);
}

void Level082Keyboard::OnDrag(engine::Transform* /*target*/) {
    if (soundPlayed) return;
    soundPlayed = true;
    Room::PlaySound("Creak");
}

void Level082Keyboard::OnDragCompleted(engine::Transform* target) {
    // Judged on release by local height: -0.25 counts as down, while -0.1 leaves the drag enabled
    // for another try.
    if (!target || target->localPosition().y > DOWN_Y) return;
    SetEnabled(false);
    Room::PlaySound("Electricity");
    for (const engine::Ref<engine::GameObject>& frame : frames) Room::SetActive(frame.get(), true);
    Room::AdvanceHelp();
}
