/*
 * Takes the player on from a finished level: a click loads the next one, or after the last level
 * plays a closing animation that leads back to the main menu. The collider is off from OnEnable
 * until the congratulations are over, which holds clicks back. Awake records how braam and bless
 * look at rest, ClosingSequence animates them, and OnLoadingScreenShown puts them back;
 * braamLocked marks that a sequence was started and not yet undone.
 */
#include "game/Core/CorridorController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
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

namespace {
template <typename Pose>
Pose Take(engine::GameObject* o) {
    engine::Transform* t = o->transform();
    // The values fill Pose by position, so their order must match its fields. activeSelf is the
    // object's own flag, the one SetActive writes in Restore.
    return {t->localPosition(), t->localEulerAngles(), t->localScale(), o->activeSelf()};
}

template <typename Pose>
void Restore(engine::GameObject* o, const Pose& pose) {
    // Tweens go first, or one still running would write over the restored values.
    engine::KillTweens(o);
    engine::Transform* t = o->transform();
    t->SetLocalPosition(pose.position);
    t->SetLocalEulerAngles(pose.rotation);
    t->SetLocalScale(pose.scale);
    o->SetActive(pose.active);
}
}  // namespace

void CorridorController::Awake() {
    _collider = GetComponent<engine::Collider2D>();
    GameEvents::OnCongratulationsCompleted.Add(
        GameEvents::Handler::Bind(this, &CorridorController::UnlockPortal));
    GameEvents::OnLoadingScreenShown.Add(
        GameEvents::Handler::Bind(this, &CorridorController::OnLoadingScreenShown));
    if (braam) _emblemPose = Take<Pose>(braam.get());
    if (bless) {
        _radiancePose = Take<Pose>(bless->gameObject());
        // The pose holds no colour, so the alpha that the fade changes is kept separately.
        _radianceAlpha = bless->color.a;
    }
}

void CorridorController::OnDestroy() {
    GameEvents::OnCongratulationsCompleted.Remove(
        GameEvents::Handler::Bind(this, &CorridorController::UnlockPortal));
    GameEvents::OnLoadingScreenShown.Remove(
        GameEvents::Handler::Bind(this, &CorridorController::OnLoadingScreenShown));
}

void CorridorController::OnLoadingScreenShown() {
    // No sequence has run since the last reset, so there is nothing to undo.
    if (!braamLocked) return;
    braamLocked = false;
    // Stopped before the poses are restored; a sequence still waiting would otherwise go on to
    // shrink the emblem and open the menu.
    StopAllRoutines();
    if (braam) Restore(braam.get(), _emblemPose);
    if (engine::SpriteRenderer* radiance = bless.get()) {
        Restore(radiance->gameObject(), _radiancePose);
        radiance->color.a = _radianceAlpha;
    }
}

void CorridorController::OnEnable() {
    // Locked until the congratulation has played.
    if (_collider) _collider->SetEnabled(false);
    // If TOTAL_LEVELS were 100, level 99 would give 100 and show the arrow, and level 100 would
    // give 101 and show the emblem.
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
        // The instance needs no check here: a level id other than 0 was read through it.
        GameManager::Instance()->LoadLevel(next);
        return;
    }
    // The lock stays on after the sequence ends, so further clicks do nothing until a loading
    // screen clears it.
    if (braamLocked) return;
    braamLocked = true;
    StartRoutine(ClosingSequence());
}

engine::Routine CorridorController::ClosingSequence() {
    namespace tween = engine::tween;
    if (engine::GameObject* emblem = braam.get()) {
        engine::Transform* t = emblem->transform();
        const engine::Vec3 p = t->localPosition();
        // Depth jumps to its final value at once, so the move below changes only x and y.
        t->SetLocalPosition({p.x, p.y, -16});
        tween::LocalMove(t, {0, 0.6f, -16}, 0.5f);
        tween::Scale(t, 2.0f, 1).SetEase(engine::Ease::OutBack);
    }
    if (engine::SpriteRenderer* radiance = bless.get()) {
        radiance->gameObject()->SetActive(true);
        tween::Fade(radiance, 1, 0.5f);
        // Adding 360 degrees every 5 seconds at constant speed makes each loop end where the next
        // begins, so the spin shows no seam.
        tween::LocalRotate(radiance->transform(), {0, 0, 360}, 5, tween::RotateMode::LocalAxisAdd)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1);
    }
    co_await engine::Seconds(2);
    if (braam) tween::Scale(braam->transform(), 0.0f, 1).SetEase(engine::Ease::InBack);
    // Slightly longer than the one-second shrink, so the emblem is hidden only once it has shrunk
    // away. The final message follows about 3.1 seconds after the click.
    co_await engine::Seconds(1.1f);
    if (braam) braam->SetActive(false);

    // Captures nothing and looks up the manager when called, so it does not depend on this
    // controller still existing when the message closes.
    auto toMenu = [] {
        if (GameManager* game = GameManager::Instance()) game->ShowMainMenu();
    };
    // A walkthrough still running would swallow the final message together with its way back
    // to the menu; the game is over, so the walkthrough goes first.
    if (HelpManager* help = HelpManager::Instance(); help && help->HelpVisible()) help->Clean();
    // Without a tutorial controller to show the message, the menu opens directly and the player is
    // not left in the corridor.
    if (TutorialController* tutorial = TutorialController::Instance())
        tutorial->ShowMessage("Tutorial.Final", toMenu);
    else
        toMenu();
}
