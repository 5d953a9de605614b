/*
 * Turns pointer presses and releases into the `active` flag that the controller reads every frame,
 * and swaps the two button pictures with a click. Press and Release take no event, so they can
 * also be called by name, and the controller calls Release itself when the walkthrough lets go for
 * the player.
 */
#include "game/Levels/Level036/Level036Button.h"

#include "game/Core/Room.h"
#include "game/Levels/Level036/Level036Controller.h"

KH_REGISTER(Level036Button) {
    type.Field("normal", &Level036Button::normal);
    type.Field("down", &Level036Button::down);
    type.Field("controller", &Level036Button::controller);
    type.Method("Press", &Level036Button::Press);
    type.Method("Release", &Level036Button::Release);
}

void Level036Button::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    Press();
}

void Level036Button::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    Release();
}

void Level036Button::Press() {
    if (Level036Controller* rings = Room::Required(*this, controller, "controller"))
        rings->active = true;
    Room::SetActive(down.get(), true);
    Room::SetActive(normal.get(), false);
    Room::PlaySound("Button");
}

void Level036Button::Release() {
    if (Level036Controller* rings = Room::Required(*this, controller, "controller"))
        rings->active = false;
    Room::SetActive(normal.get(), true);
    Room::SetActive(down.get(), false);
    Room::PlaySound("Button");
}
