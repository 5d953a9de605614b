/*
 * Answers a tap by waking the panel object and scaling it up, with its own collider turned off
 * first so that a second tap cannot restart the growth.
 */
#include "game/Levels/Level030/Level030Pult.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level030Pult) {
    type.Field("field", &Level030Pult::field);
}

void Level030Pult::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    if (engine::GameObject* panel = Room::Required(*this, field, "field")) {
        // The panel starts inactive, so it has to be activated for the growth to be seen.
        panel->SetActive(true);
        engine::tween::Scale(panel->transform(), engine::Vec3{1, 1, 1}, GROW_TIME);
    }
    Room::PlaySound("Wind");
    Room::AdvanceHelp(HELP_DELAY);
}
