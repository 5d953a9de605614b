/*
 * A click brings up the keyboard found on the same object, and the right code starts the way out:
 * OnLockOpened closes the keyboard and waits, then SlideTip moves the bolt and opens the room when
 * it has stopped. The _opened flag is set once and never cleared here, so later clicks and
 * repeated success messages fall through.
 */
#include "game/Levels/Level086/Level086KeyboardController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/Core/Room.h"
#include "game/Interaction/LevelKeyboardController.h"

KH_REGISTER(Level086KeyboardController) {
    type.Field("_tip", &Level086KeyboardController::_tip);
    type.Field("_opened", &Level086KeyboardController::_opened);
    type.Method("OnLockOpened", &Level086KeyboardController::OnLockOpened);
}

LevelKeyboardController* Level086KeyboardController::Lock() const {
    auto* lock = GetComponent<LevelKeyboardController>();
    if (!lock)
        engine::Log::WarningOnce(transform()->path() +
                                 ": Level086KeyboardController has no LevelKeyboardController "
                                 "beside it");
    return lock;
}

void Level086KeyboardController::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (_opened) return;
    if (auto* lock = Lock()) lock->ShowKeyboard();
    Room::AdvanceHelp();
}

void Level086KeyboardController::OnLockOpened() {
    // A repeated message would queue a second wait, and with it a second slide and a second
    // Room::Open().
    if (_opened) return;
    _opened = true;
    if (auto* lock = Lock()) lock->HideKeyboard();
    // The walkthrough's last frame marks the code's keys, and only the right code ends it:
    // without this step help mode would go on filtering touches with the door open.
    Room::AdvanceHelp();
    engine::Sequence wait(scene());
    wait.AppendInterval(OPEN_WAIT).AppendCallback([this] { SlideTip(); });
    wait.SetTarget(this);
}

void Level086KeyboardController::SlideTip() {
    Room::PlaySound("Wind");
    engine::Ref<engine::Collider2D> own(GetComponent<engine::Collider2D>());
    // Shared by both ways out: run when the slide ends, or at once if there is no bolt, so a
    // missing bolt cannot keep the room shut. The collider is looked up again through its Ref
    // because the slide takes a second.
    auto done = [own] {
        if (engine::Collider2D* collider = own.get()) collider->SetEnabled(false);
        Room::Open();
    };
    engine::GameObject* tip = Room::Required(*this, _tip, "_tip");
    if (!tip) {
        done();
        return;
    }
    engine::tween::LocalMoveX(tip->transform(), TIP_AWAY_X, TIP_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete(done);
}
