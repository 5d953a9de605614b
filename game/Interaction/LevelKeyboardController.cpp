/*
 * Connects one lock of a room to the shared keyboard. ShowKeyboard copies the code and the
 * reaction into the keyboard, names this lock as the lender and shows the panel; a right entry
 * comes back through the stored action to OnValidPasswordEntered, which messages the target
 * object. Initialise prepares the action and looks up the keyboard, from Start or from the first
 * use, whichever comes first.
 */
#include "game/Interaction/LevelKeyboardController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/Interaction/KeyboardController.h"

KH_REGISTER(LevelKeyboardController) {
    type.Field("validPassword", &LevelKeyboardController::validPassword);
    type.Field("onValidPasswordEntered", &LevelKeyboardController::onValidPasswordEntered);
    type.Field("onValidPasswordEnteredComponent",
               &LevelKeyboardController::onValidPasswordEnteredComponent);
    type.Method("ShowKeyboard", &LevelKeyboardController::ShowKeyboard);
    type.Method("HideKeyboard", &LevelKeyboardController::HideKeyboard);
    type.Method("OnValidPasswordEntered", &LevelKeyboardController::OnValidPasswordEntered);
}

void LevelKeyboardController::Start() {
    Initialise();
    OnStart();
}

// After an early first use Start runs this again and sets the same two members anew.
void LevelKeyboardController::Initialise() {
    // The keyboard keeps a copy of this action and can outlive the lock, so the action holds a Ref
    // that is looked up at call time instead of a bare this.
    engine::Ref<LevelKeyboardController> self(this);
    onValidPasswordEnteredAction = [self] {
        if (LevelKeyboardController* lock = self.get()) lock->OnValidPasswordEntered();
    };
    if (engine::GameObject* wrapper = scene().Find(KEYBOARD_OBJECT, true))
        controller = wrapper->GetComponent<KeyboardController>();
}

KeyboardController* LevelKeyboardController::Keyboard() {
    // A lock tapped in the frame it appeared has not started yet.
    if (!onValidPasswordEnteredAction) Initialise();
    KeyboardController* keys = controller.get();
    if (!keys)
        engine::Log::WarningOnce(transform()->path() +
                                 ": LevelKeyboardController finds no KeyboardController on the "
                                 "scene object \"KeyboardWrapper\"");
    return keys;
}

void LevelKeyboardController::ShowKeyboard() {
    KeyboardController* keys = Keyboard();
    if (!keys) return;
    keys->onValidPasswordEntered = onValidPasswordEnteredAction;
    keys->validPassword = validPassword;
    keys->Lend(this);
    keys->Show();
}

void LevelKeyboardController::HideKeyboard() {
    if (KeyboardController* keys = Keyboard()) keys->Hide();
}

void LevelKeyboardController::OnValidPasswordEntered() {
    engine::Component* target = onValidPasswordEnteredComponent.get();
    // A lock with no target or no message name does nothing here; the warning below is for a name
    // that no component answers.
    if (!target || onValidPasswordEntered.empty()) return;
    if (!target->gameObject()->SendMessage(onValidPasswordEntered))
        engine::Log::WarningOnce(transform()->path() + ": no component of " +
                                 target->transform()->path() + " has a method \"" +
                                 onValidPasswordEntered + "\"");
}
