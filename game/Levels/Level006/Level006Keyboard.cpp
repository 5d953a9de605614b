#include "game/Levels/Level006/Level006Keyboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelController.h"
#include "game/Help/HelpManager.h"
#include "game/Help/TutorialController.h"
#include "game/Interaction/LevelKeyboardController.h"

KH_REGISTER(Level006Keyboard) {
    type.Method("OnLockOpened", &Level006Keyboard::OnLockOpened);
}

void Level006Keyboard::Start() {
    GameManager* game = GameManager::Instance();
    LevelController* level = game ? game->GetCurrentLevel() : nullptr;
    if (level && level->id == ROOM)
        if (TutorialController* tutorial = TutorialController::Instance(scene()))
            tutorial->ShowMessage("Tutorial.Intro07");
}

void Level006Keyboard::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (auto* lock = GetComponent<LevelKeyboardController>()) {
        lock->ShowKeyboard();
    } else {
        engine::Log::WarningOnce(transform()->path() +
                                 ": Level006Keyboard has no LevelKeyboardController beside it");
    }
    if (HelpManager* help = HelpManager::Instance()) help->SwitchToNextFrame(0);
}

void Level006Keyboard::OnLockOpened() {
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    if (auto* lock = GetComponent<LevelKeyboardController>()) lock->HideKeyboard();
    if (GameManager* game = GameManager::Instance())
        if (LevelController* level = game->GetCurrentLevel()) level->OpenRoom();
    // The walkthrough's last frame marks the code's keys, and nothing else advances it: without
    // this step help mode would keep filtering touches after the door is open, and the corridor
    // could not be tapped.
    if (HelpManager* help = HelpManager::Instance()) help->SwitchToNextFrame(0);
}
