#include "game/Levels/Level003/Level003Box.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelController.h"
#include "game/Help/HelpManager.h"
#include "game/Help/TutorialController.h"

KH_REGISTER(Level003Box) {
    type.Field("openedBox", &Level003Box::openedBox);
}

void Level003Box::Start() {
    UseEntityBehaviour::Start();
    GameManager* game = GameManager::Instance();
    LevelController* level = game ? game->GetCurrentLevel() : nullptr;
    if (level && level->id == ROOM)
        if (TutorialController* tutorial = TutorialController::Instance(scene()))
            tutorial->ShowMessage("Tutorial.Intro04");
}

void Level003Box::OnEntityUsed() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("CutBox");
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    if (engine::GameObject* opened = openedBox.get()) {
        opened->SetActive(true);
    } else {
        engine::Log::WarningOnce(transform()->path() + ": Level003Box has no openedBox to show");
    }
    if (HelpManager* help = HelpManager::Instance()) help->SwitchToNextFrame(0);
}
