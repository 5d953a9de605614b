#include "game/Core/CorridorController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/GameEvents.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelController.h"
#include "game/Help/HelpManager.h"
#include "game/Help/TutorialController.h"

using DefaultNamespace::GameEvents;

KH_REGISTER(CorridorController) {
    type.Field("arrow", &CorridorController::arrow);
    type.Field("braam", &CorridorController::braam);
    type.Field("bless", &CorridorController::bless);
}

namespace {
// The level being played, or 0 when none is.
int CurrentLevelId() {
    GameManager* game = GameManager::Instance();
    LevelController* level = game ? game->GetCurrentLevel() : nullptr;
    return level ? level->id : 0;
}
}  // namespace

void CorridorController::Awake() {
    _collider = GetComponent<engine::Collider2D>();
    GameEvents::OnCongratulationsCompleted.Add(
        GameEvents::Handler::Bind(this, &CorridorController::UnlockPortal));
}

void CorridorController::OnEnable() {
    // Locked until the congratulation has played.
    if (_collider) _collider->SetEnabled(false);
    const bool last = CurrentLevelId() + 1 > GameManager::TOTAL_LEVELS;
    if (arrow) arrow->SetActive(!last);
    if (braam) braam->SetActive(last);
}

void CorridorController::UnlockPortal() {
    if (_collider) _collider->SetEnabled(true);
}

void CorridorController::OnPointerClick(engine::PointerEventData&) {
    const int current = CurrentLevelId();
    if (current == 0) return;  // back in the menu: the corridor is behind it
    const int next = current + 1;
    if (next <= GameManager::TOTAL_LEVELS) {
        GameManager::Instance()->LoadLevel(next);
        return;
    }
    if (braamLocked) return;
    braamLocked = true;
    StartRoutine(ClosingSequence());
}

engine::Routine CorridorController::ClosingSequence() {
    namespace tween = engine::tween;
    if (engine::GameObject* emblem = braam.get()) {
        engine::Transform* t = emblem->transform();
        const engine::Vec3 p = t->localPosition();
        t->SetLocalPosition({p.x, p.y, -16});
        tween::LocalMove(t, {0, 0.6f, -16}, 0.5f);
        tween::Scale(t, 2.0f, 1).SetEase(engine::Ease::OutBack);
    }
    if (engine::SpriteRenderer* radiance = bless.get()) {
        radiance->gameObject()->SetActive(true);
        tween::Fade(radiance, 1, 0.5f);
        tween::LocalRotate(radiance->transform(), {0, 0, 360}, 5, tween::RotateMode::LocalAxisAdd)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1);
    }
    co_await engine::Seconds(2);
    if (braam) tween::Scale(braam->transform(), 0.0f, 1).SetEase(engine::Ease::InBack);
    co_await engine::Seconds(1.1f);
    if (braam) braam->SetActive(false);

    auto toMenu = [] {
        if (GameManager* game = GameManager::Instance()) game->ShowMainMenu();
    };
    // A walkthrough still running would swallow the final message together with its way back
    // to the menu; the game is over, so the walkthrough goes first.
    if (HelpManager* help = HelpManager::Instance(); help && help->HelpVisible()) help->Clean();
    if (TutorialController* tutorial = TutorialController::Instance())
        tutorial->ShowMessage("Tutorial.Final", toMenu);
    else
        toMenu();
}
