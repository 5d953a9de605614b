#include "game/Levels/Level001/Level001Button.h"

#include "game/Audio/AudioManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelController.h"
#include "game/Help/HelpManager.h"
#include "game/Help/TutorialController.h"

KH_REGISTER(Level001Button) {}

void Level001Button::Start() {
    GameManager* game = GameManager::Instance();
    LevelController* level = game ? game->GetCurrentLevel() : nullptr;
    if (!level || level->id != ROOM) return;
    if (TutorialController* tutorial = TutorialController::Instance(scene())) {
        // The second message follows once the player has dismissed the first.
        tutorial->ShowMessage("Tutorial.Intro00",
                              [tutorial] { tutorial->ShowMessage("Tutorial.Intro01"); });
    }
}

void Level001Button::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (HelpManager* help = HelpManager::Instance()) help->SwitchToNextFrame(0);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("Bell");
    if (GameManager* game = GameManager::Instance())
        if (LevelController* level = game->GetCurrentLevel()) level->OpenRoom();
}
