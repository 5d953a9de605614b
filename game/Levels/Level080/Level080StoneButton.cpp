/*
 * Turns presses on a stone into calls on the lock: down mixes its colour in through PerformColor,
 * up hands the result over through EnterColor. _finger links the two and doubles as the held flag.
 */
#include "game/Levels/Level080/Level080StoneButton.h"

#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "game/Core/Room.h"
#include "game/Levels/Level080/Level080Controller.h"

KH_REGISTER(Level080StoneButton) {
    type.Field("downObject", &Level080StoneButton::downObject);
    type.Field("color", &Level080StoneButton::color);
    type.Field("controller", &Level080StoneButton::controller);
}

void Level080StoneButton::OnPointerDown(engine::PointerEventData& eventData) {
    // Pressed twice over, a stone would mix with itself (red and red making orange).
    if (held()) return;
    Level080Controller* lock = Room::Required(*this, controller, "controller");
    if (!lock) return;
    // Set only once the lock is found, so a press without one leaves the stone unheld.
    _finger = eventData.pointerId;
    // Asked before PerformColor changes the answer: a stone that joins a held colour makes no
    // click.
    if (lock->GetPerformedColor() == Level080Controller::PuzzleColor::None)
        Room::PlaySound("Button");
    Room::SetActive(downObject.get(), true);
    lock->PerformColor(color);
}

void Level080StoneButton::OnPointerUp(engine::PointerEventData& eventData) {
    if (!held() || eventData.pointerId != _finger) return;
    _finger = NO_FINGER;
    Room::SetActive(downObject.get(), false);
    if (Level080Controller* lock = controller.get()) lock->EnterColor();
    Room::AdvanceHelp();
}
