/*
 * Plays the splash when a level is completed and reports its end to the rest of the game. While
 * enabled it listens to GameEvents: OnLevelComplete picks a phrase and sets the animator's
 * trigger, and the animation's end event calls OnCongratulationsCompleted, which raises the game
 * event of that name. Leaving early only speeds the animator up, so the end event is still
 * reached.
 */
#include "game/UI/SplashMessageController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "game/Core/GameEvents.h"
#include "game/Core/GameManager.h"

using namespace engine;
using DefaultNamespace::GameEvents;

namespace UI {

// The header befriends this struct, which lets it name the private fields for registration.
struct SplashMessageControllerReflection {
    static void Describe(TypeBuilder<SplashMessageController>& type) {
        type.Field("_label", &SplashMessageController::_label);
        type.Field("_animator", &SplashMessageController::_animator);
        type.Field("_randomPhrases", &SplashMessageController::_randomPhrases);
        type.Method("OnCongratulationsCompleted",
                    &SplashMessageController::OnCongratulationsCompleted);
    }
};

KH_REGISTER(SplashMessageController) {
    SplashMessageControllerReflection::Describe(type);
}

void SplashMessageController::OnEnable() {
    GameEvents::OnLevelCompleted.Add(
        GameEvents::LevelHandler::Bind(this, &SplashMessageController::OnLevelComplete));
    GameEvents::OnLoadingScreenShown.Add(
        GameEvents::Handler::Bind(this, &SplashMessageController::OnLoadingScreenShown));
}

// Mirrors OnEnable, so switching the object off and on does not subscribe it twice. Removal passes
// newly bound handlers and so relies on their being matched by object and method.
void SplashMessageController::OnDisable() {
    GameEvents::OnLevelCompleted.Remove(
        GameEvents::LevelHandler::Bind(this, &SplashMessageController::OnLevelComplete));
    GameEvents::OnLoadingScreenShown.Remove(
        GameEvents::Handler::Bind(this, &SplashMessageController::OnLoadingScreenShown));
}

void SplashMessageController::OnLevelComplete(int /*levelId*/) {
    // A level the player left while its door faded is recorded, not celebrated.
    if (GameManager* game = GameManager::Instance(); game && game->CompletingOnLeave()) return;
    const std::string where = "SplashMessageController at \"" + transform()->path() + "\"";
    Animator* animator = _animator.get();
    if (!animator) {
        Log::WarningOnce(where + ": the field _animator is not set; the corridor stays locked");
        return;
    }
    // Undoes the RUN_OUT_SPEED that leaving an earlier level may have left on the animator.
    animator->speed = 1;
    if (_randomPhrases.empty()) {
        // Still played: its end event is what unlocks the corridor.
        Log::WarningOnce(where + ": _randomPhrases is empty; the splash plays without a phrase");
    } else if (Text* label = _label.get()) {
        // The upper bound must be exclusive for this to be a valid index: three phrases give 0, 1
        // or 2.
        const int index = scene().random().Range(0, static_cast<int>(_randomPhrases.size()));
        label->text =
            scene().System<Platform>().texts().Get(_randomPhrases[static_cast<size_t>(index)]);
    }
    // Set last, so the phrase is in place when the animation starts; with no label it plays all
    // the same.
    animator->SetTrigger(SHOW_TRIGGER);
}

void SplashMessageController::OnLoadingScreenShown() {
    // At 100 times the speed, a remaining 2 s pass in 0.02 s.
    if (Animator* animator = _animator.get()) animator->speed = RUN_OUT_SPEED;
}

void SplashMessageController::OnCongratulationsCompleted() {
    GameEvents::OnCongratulationsCompleted.Raise();
}

}  // namespace UI
