#include "game/Levels/Level006/Level006Keyboard.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/Core/Room.h"
#include "game/Interaction/LevelKeyboardController.h"

KH_REGISTER(Level006Keyboard) {
    type.Method("OnLockOpened", &Level006Keyboard::OnLockOpened);
}

void Level006Keyboard::Start() {
    if (Room::IsPlaying(ROOM)) Room::ShowTutorial("Tutorial.Intro07");
}

void Level006Keyboard::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (auto* lock = Lock()) lock->ShowKeyboard();
    Room::AdvanceHelp();
}

void Level006Keyboard::OnLockOpened() {
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    if (auto* lock = Lock()) lock->HideKeyboard();
    Room::Open();
    // The walkthrough's last frame marks the code's keys, and nothing else advances it: without
    // this step help mode would keep filtering touches after the door is open, and the corridor
    // could not be tapped.
    Room::AdvanceHelp();
}

LevelKeyboardController* Level006Keyboard::Lock() const {
    auto* lock = GetComponent<LevelKeyboardController>();
    if (!lock)
        engine::Log::WarningOnce(transform()->path() +
                                 ": Level006Keyboard has no LevelKeyboardController beside it");
    return lock;
}
