/*
 * Gives room code free functions that look up the current level, help, tutorial, audio and
 * inventory objects on each call. Nothing is cached here, so a call made between levels or without
 * a manager simply finds null and does nothing.
 */
#include "game/Core/Room.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelController.h"
#include "game/Help/HelpManager.h"
#include "game/Help/TutorialController.h"
#include "game/Interaction/Cell.h"
#include "game/Interaction/InventoryController.h"

namespace Room {

namespace {
TutorialController* Tutorial() {
    // An existing controller is preferred; otherwise the lookup goes through the running game's
    // scene, and without a game the result is null.
    if (TutorialController* tutorial = TutorialController::Instance()) return tutorial;
    GameManager* game = GameManager::Instance();
    return game ? TutorialController::Instance(game->scene()) : nullptr;
}
}  // namespace

LevelController* Current() {
    GameManager* game = GameManager::Instance();
    return game ? game->GetCurrentLevel() : nullptr;
}

void PanelLeaves(engine::GameObject& panel) {
    PlaySound("Spell");
    // The callback runs about 2 s after this call (1 s delay plus 1 s slide), so it holds a Ref
    // and tests it before touching the panel. The sound and Open do not depend on that test.
    engine::Ref<engine::GameObject> board(&panel);
    engine::tween::LocalMoveX(panel.transform(), PANEL_AWAY_X, PANEL_LEAVE_TIME)
        .SetEase(engine::Ease::InBack)
        .SetDelay(PANEL_LEAVE_DELAY)
        .OnStart([] { PlaySound("Wind"); })
        .OnComplete([board] {
            if (engine::GameObject* gone = board.get()) gone->SetActive(false);
            PlaySound("Success");
            Open();
        });
}

bool IsPlaying(int id) {
    const LevelController* level = Current();
    return level && level->id == id;
}

void Open() {
    if (LevelController* level = Current()) level->OpenRoom();
}

void Shake(float duration, float power) {
    if (LevelController* level = Current()) level->Shake(duration, power);
}

Entity* SelectedItem() {
    GameManager* game = GameManager::Instance();
    InventoryController* inventory = game ? game->GetInventoryController() : nullptr;
    Cell* selected = inventory ? inventory->FindSelectedCell() : nullptr;
    return selected ? selected->GetEntity() : nullptr;
}

void AdvanceHelp(float delay) {
    if (HelpManager* help = HelpManager::Instance()) help->SwitchToNextFrame(delay);
}

engine::AudioSource* PlaySound(const std::string& name) {
    AudioManager* audio = AudioManager::Instance();
    return audio ? audio->PlaySound(name) : nullptr;
}

void ShowTutorial(const std::string& key, const std::string& next) {
    if (next.empty()) {
        // The typed empty function selects the other overload; a plain ShowTutorial(key) would
        // come back here with an empty `next` and recurse without end.
        ShowTutorial(key, std::function<void()>());
        return;
    }
    // `next` is captured by copy because the message is dismissed after this call has returned.
    // The inner call has no follow-up of its own, so the chain ends at two messages.
    ShowTutorial(key, [next] { ShowTutorial(next); });
}

void ShowTutorial(const std::string& key, std::function<void()> onDismissed) {
    if (TutorialController* tutorial = Tutorial())
        tutorial->ShowMessage(key, std::move(onDismissed));
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace Room
