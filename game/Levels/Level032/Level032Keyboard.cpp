#include "game/Levels/Level032/Level032Keyboard.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Room.h"
#include "game/Interaction/LevelKeyboardController.h"

KH_REGISTER(Level032Keyboard) {
    type.Field("hint", &Level032Keyboard::hint);
    type.Method("OnLockOpened", &Level032Keyboard::OnLockOpened);
}

void Level032Keyboard::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (auto* lock = Lock()) lock->ShowKeyboard();
    Room::AdvanceHelp();
}

void Level032Keyboard::OnLockOpened() {
    if (auto* collider = GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(false);
    if (auto* lock = Lock()) lock->HideKeyboard();
    Room::Open();
    if (engine::SpriteRenderer* lamp = Room::Required(*this, hint, "hint"))
        engine::tween::Fade(lamp, 0, HINT_FADE_TIME);
    // The walkthrough's last frame marks the code's keys, and nothing else advances it: without
    // this step help mode would keep filtering touches after the door is open, and the corridor
    // could not be tapped.
    Room::AdvanceHelp();
}

LevelKeyboardController* Level032Keyboard::Lock() const {
    auto* lock = GetComponent<LevelKeyboardController>();
    if (!lock)
        engine::Log::WarningOnce(transform()->path() +
                                 ": Level032Keyboard has no LevelKeyboardController beside it");
    return lock;
}
