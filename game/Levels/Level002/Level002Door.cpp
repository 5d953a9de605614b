#include "game/Levels/Level002/Level002Door.h"

#include "game/Core/GameManager.h"
#include "game/Core/LevelController.h"
#include "game/Help/HelpManager.h"
#include "game/Help/TutorialController.h"

KH_REGISTER(Level002Door) {}

void Level002Door::Start() {
    UseEntityBehaviour::Start();
    GameManager* game = GameManager::Instance();
    LevelController* level = game ? game->GetCurrentLevel() : nullptr;
    if (!level || level->id != ROOM) return;
    if (TutorialController* tutorial = TutorialController::Instance(scene())) {
        tutorial->ShowMessage("Tutorial.Intro02",
                              [tutorial] { tutorial->ShowMessage("Tutorial.Intro03"); });
    }
}

void Level002Door::OnEntityUsed() {
    if (GameManager* game = GameManager::Instance())
        if (LevelController* level = game->GetCurrentLevel()) level->OpenRoom();
    if (HelpManager* help = HelpManager::Instance()) help->SwitchToNextFrame(0);
}
