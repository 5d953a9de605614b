/*
 * Compares each weight's step with the step wanted of it and, when all agree, switches off their
 * colliders, hoists them and opens the room.
 */
#include "game/Levels/Level052/Level052Controller.h"

#include "engine/physics/Collider2D.h"
#include "game/Core/Room.h"
#include "game/Levels/Level052/Level052Weight.h"

KH_REGISTER(Level052Controller) {
    type.Field("weights", &Level052Controller::weights);
    type.Method("Check", &Level052Controller::Check);
}

bool Level052Controller::Solved() const {
    if (weights.empty()) return false;
    for (const engine::Ref<Level052Weight>& weight : weights)
        if (!weight || weight->heightIndex != weight->requiredIndex) return false;
    return true;
}

void Level052Controller::Check() {
    if (!Solved()) return;
    Room::PlaySound("Success");
    // Solved has already turned down a list with a null entry, so each weight is used here without
    // a test.
    for (const engine::Ref<Level052Weight>& weight : weights) {
        if (auto* collider = weight->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
        weight->Hide();
    }
    Room::Open();
}
