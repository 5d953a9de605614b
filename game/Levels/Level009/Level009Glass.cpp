/*
 * Swaps the picture and switches off the box collider once the item is used; either component may
 * be absent, and the sound and help step still follow.
 */
#include "game/Levels/Level009/Level009Glass.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"

KH_REGISTER(Level009Glass) {
    type.Field("brokenSprite", &Level009Glass::brokenSprite);
}

void Level009Glass::OnEntityUsed() {
    if (auto* picture = GetComponent<engine::SpriteRenderer>()) picture->sprite = brokenSprite;
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    Room::PlaySound("GlassBreak");
    Room::AdvanceHelp();
}
