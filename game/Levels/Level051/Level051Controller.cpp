/*
 * Opens the room once all flags are at rest on their wanted patterns, which each flag prompts by
 * calling Check when it has settled.
 */
#include "game/Levels/Level051/Level051Controller.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/Core/Room.h"
#include "game/Levels/Level051/Level051Flag.h"

KH_REGISTER(Level051Controller) {
    type.Field("flags", &Level051Controller::flags);
    type.Method("Check", &Level051Controller::Check);
}

bool Level051Controller::Solved() const {
    if (flags.empty()) return false;
    for (const engine::Ref<Level051Flag>& flag : flags)
        if (!flag || !flag->Correct()) return false;
    return true;
}

void Level051Controller::Check() {
    if (!Solved()) return;
    Room::PlaySound("Success");
    // Solved has just found every reference set, so none is tested again here.
    for (const engine::Ref<Level051Flag>& flag : flags)
        if (auto* collider = flag->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    Room::Open();
}
