/*
 * Switches the grate's collider on once every light is activated; until then Check changes
 * nothing, so each light can call it as it finishes.
 */
#include "game/Levels/Level053/Level053Controller.h"

#include "engine/physics/Collider2D.h"
#include "game/Core/Room.h"
#include "game/Levels/Level053/Level053Light.h"

KH_REGISTER(Level053Controller) {
    type.Field("lights", &Level053Controller::lights);
    type.Field("laticeCollider", &Level053Controller::laticeCollider);
    type.Field("locked", &Level053Controller::locked);
    type.Method("Check", &Level053Controller::Check);
}

bool Level053Controller::AllActivated() const {
    if (lights.empty()) return false;
    // A null entry counts as uncut, so a gap in the list keeps the grate fast.
    for (const engine::Ref<Level053Light>& light : lights)
        if (!light || !light->activated) return false;
    return true;
}

void Level053Controller::Check() {
    if (!AllActivated()) return;
    if (engine::Collider2D* grate = Room::Required(*this, laticeCollider, "laticeCollider"))
        grate->SetEnabled(true);
}
