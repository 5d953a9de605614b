#include "game/Levels/Level004/Level004Box.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelController.h"
#include "game/Help/HelpManager.h"
#include "game/Help/TutorialController.h"

KH_REGISTER(Level004Box) {
    type.Field("boxOpened", &Level004Box::boxOpened);
}

void Level004Box::Start() {
    ShakeBehaviour::Start();
    GameManager* game = GameManager::Instance();
    LevelController* level = game ? game->GetCurrentLevel() : nullptr;
    if (level && level->id == ROOM)
        if (TutorialController* tutorial = TutorialController::Instance(scene()))
            tutorial->ShowMessage("Tutorial.Intro05");
}

void Level004Box::OnShakeComplete() {
    SetEnabled(false);  // the box falls once
    if (engine::GameObject* opened = boxOpened.get()) {
        opened->SetActive(true);
    } else {
        engine::Log::WarningOnce(transform()->path() + ": Level004Box has no boxOpened to show");
    }
    gameObject()->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("DropBox");
    if (HelpManager* help = HelpManager::Instance()) help->SwitchToNextFrame(0);
}
