/*
 * Carries a room from solved to completed. OpenRoom starts the door's fade, and the end of the
 * fade reports to GameManager::CompleteLevel; if the player leaves during the fade,
 * CompleteOnLeave has the level recorded instead. The pair roomOpened and _completed marks the
 * stage, and whichever path sets _completed first makes the other do nothing, so a level is
 * reported once per start.
 */
#include "game/Core/LevelController.h"

#include <cmath>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/GameManager.h"

KH_REGISTER(LevelController) {
    type.Field("door", &LevelController::door);
    type.Field("helpAvailable", &LevelController::helpAvailable);
    type.Field("help", &LevelController::help);
    // A broken walkthrough costs the room its help, not the room itself.
    type.Field("helpController", &LevelController::helpController).OptionalAsset();
    type.Method("OpenRoom", &LevelController::OpenRoom);
}

void LevelController::Start() {
    roomOpened = false;
    _completed = false;
    _startTime = scene().time().unscaledTime();
}

int LevelController::Duration() const {
    const double seconds = scene().time().unscaledTime() - _startTime;
    // Half to even: 2.5 s is 2, 3.5 s is 4.
    const double lower = std::floor(seconds);
    const double fraction = seconds - lower;
    double whole = fraction > 0.5 ? lower + 1 : lower;
    // Only an exact half gets here: 3.5 has the odd lower part 3 and goes up to 4, while 2.5 keeps
    // its 2.
    if (fraction == 0.5 && std::fmod(lower, 2.0) != 0) whole = lower + 1;
    return static_cast<int>(whole);
}

void LevelController::OpenRoom() {
    if (roomOpened) return;
    // Set before the sound and the fade, so a second call during the fade cannot start them again.
    roomOpened = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("OpenDoor");
    if (GameManager* game = GameManager::Instance(); game && game->corridor)
        game->corridor->SetActive(true);

    engine::SpriteRenderer* picture = door.get();
    // Without a door there is no fade to wait for, so the level completes within this call.
    if (!picture) {
        SetRoomOpened();
        return;
    }
    // From this moment the door can no longer be tapped, though it is still fading.
    if (auto* collider = picture->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    engine::tween::Fade(picture, 0, 1).OnComplete([this] { SetRoomOpened(); });
}

void LevelController::SetRoomOpened() {
    if (_completed) return;  // already recorded when the player left during the fade
    // Set before the call into the game manager, so that CompletionPending is already false for
    // whatever runs inside it.
    _completed = true;
    if (GameManager* game = GameManager::Instance()) game->CompleteLevel();
}

void LevelController::CompleteOnLeave() {
    if (!CompletionPending()) return;
    _completed = true;
    if (GameManager* game = GameManager::Instance()) game->RecordLevelCompleted(id);
}

void LevelController::Shake(float duration, float power) {
    engine::Transform* t = transform();
    engine::tween::ShakePosition(t, duration, power, 10, 90, false, true).OnComplete([t] {
        // The shake ends at the origin, not at the position it started from, so a level root
        // placed elsewhere would move there.
        t->SetLocalPosition({0, 0, 0});
    });
}
