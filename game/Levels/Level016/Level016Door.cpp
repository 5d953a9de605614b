/*
 * Taps take one of two paths by doorBroken: before the shot they go to the base class, afterwards
 * they open the room. The shot and the opening each advance the walkthrough.
 */
#include "game/Levels/Level016/Level016Door.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"

KH_REGISTER(Level016Door) {
    type.Field("brokenDoor", &Level016Door::brokenDoor);
    type.Field("doorBroken", &Level016Door::doorBroken);
}

void Level016Door::OnPointerClick(engine::PointerEventData& eventData) {
    if (!doorBroken) {
        // Only the pistol selected in the bar fires (OnEntityUsed); anything else does nothing.
        UseEntityBehaviour::OnPointerClick(eventData);
        // Returns even if this tap fired, so opening takes another tap.
        return;
    }
    Room::Open();
    Room::AdvanceHelp();
}

void Level016Door::OnEntityUsed() {
    Room::PlaySound("Shot");
    // A missing picture only logs a warning; the lock still breaks and the room can be finished.
    if (!brokenDoor) {
        engine::Log::WarningOnce(transform()->path() + ": Level016Door has no brokenDoor");
    } else if (auto* picture = GetComponent<engine::SpriteRenderer>()) {
        picture->sprite = brokenDoor;
    }
    doorBroken = true;
    Room::AdvanceHelp();
}
