/*
 * Collects typed keys into an entry, checks it against a lent code and slides the panel in and
 * out. A lock sets its code and callback, calls Lend and then Show; keys arrive through EnterChar,
 * which checks the entry once it is as long as the code. Hide ends the loan and drops the
 * callbacks, whether a key, a lock or Update asks for it.
 */
#include "game/Interaction/KeyboardController.h"

#include "engine/core/Transform.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Audio/AudioManager.h"

KH_REGISTER(KeyboardController) {
    type.Field("passwordText", &KeyboardController::passwordText);
    type.Field("validPassword", &KeyboardController::validPassword);
    type.Field("keyboard", &KeyboardController::keyboard);
    type.Method("Show", &KeyboardController::Show);
    type.Method("Hide", &KeyboardController::Hide);
    type.Method("EnterChar", &KeyboardController::EnterChar);
}

namespace {
void Play(const char* sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}
}  // namespace

void KeyboardController::SetLabel(const std::string& text) {
    if (engine::TextLabel* label = passwordText.get()) label->text = text;
}

void KeyboardController::Slide(float x, float scale) {
    engine::Transform* panel = keyboard.get();
    if (!panel) return;
    // A slide that is still under way gives way to the new one.
    engine::KillTweens(panel);
    engine::tween::LocalMoveX(panel, x, SLIDE_SECONDS);
    engine::tween::Scale(panel, scale, SLIDE_SECONDS);
}

void KeyboardController::Show() {
    SetLabel("");
    Slide(0, 1);
    Play("WindShort");
}

void KeyboardController::Update() {
    // The flag tells a lender that has gone from no lender at all, since both leave the reference
    // empty. Hide lowers the flag, so this fires once per loan.
    if (_lent && !lender) Hide();
}

void KeyboardController::Lend(engine::Component* lock) {
    lender = engine::Ref<engine::Component>(lock);
    _lent = lock != nullptr;
}

void KeyboardController::Hide() {
    lender.reset();
    _lent = false;
    currentPassword.clear();
    SetLabel("");
    onValidPasswordEntered = nullptr;
    onInvalidPasswordEntered = nullptr;
    Slide(HIDDEN_X, HIDDEN_SCALE);
}

void KeyboardController::EnterChar(const std::string& character) {
    Play("KeyboardButton");
    if (character == CLEAR_KEY) {
        currentPassword.clear();
        SetLabel("");
        return;
    }
    if (character == CLOSE_KEY) {
        Hide();
        return;
    }
    currentPassword += character;
    SetLabel(currentPassword);
    // With the code "1234" the keys 1, 2 and 3 return here and the 4 goes on to the check.
    if (currentPassword.size() < validPassword.size()) return;

    if (currentPassword == validPassword) {
        // A copy: the lock's reaction usually hides the keyboard, which drops the callback.
        if (auto reaction = onValidPasswordEntered) reaction();
        // Written after the reaction, because a Hide in there blanks the label. The entry is
        // emptied below, but this text stays until the next key, Show or Hide replaces it.
        SetLabel(SUCCESS_TEXT);
        Play("Success");
    } else {
        if (auto reaction = onInvalidPasswordEntered) reaction();
        SetLabel(ERROR_TEXT);
        Play("Error");
    }
    currentPassword.clear();
}
