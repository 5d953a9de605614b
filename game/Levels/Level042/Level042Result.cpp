/*
 * Lights the lamp on the first Activate call; the activated flag makes repeats silent and is what
 * the button reads to judge whether all are lit.
 */
#include "game/Levels/Level042/Level042Result.h"

#include "engine/core/GameObject.h"
#include "game/Core/Room.h"

KH_REGISTER(Level042Result) {
    type.Field("activeSprite", &Level042Result::activeSprite);
    type.Field("activated", &Level042Result::activated);
    type.Field("requiredValue", &Level042Result::requiredValue);
}

void Level042Result::Activate() {
    if (activated) return;
    Room::PlaySound("Spell");
    activated = true;
    Room::SetActive(activeSprite, true);
}
