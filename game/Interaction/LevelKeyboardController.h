// A code lock of a room: lends the shared keyboard ("KeyboardWrapper") its code and its reaction
// while the keyboard is shown. The reaction sends the message named in the template to the
// object of onValidPasswordEnteredComponent (for example the lock's "OnLockOpened").
#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class KeyboardController;

class LevelKeyboardController : public engine::Behaviour {
    KH_COMPONENT(LevelKeyboardController, engine::Behaviour)

public:
    static constexpr const char* KEYBOARD_OBJECT = "KeyboardWrapper";

    std::string validPassword;
    std::string onValidPasswordEntered;  // the operation called when the code is right
    engine::Ref<engine::Component> onValidPasswordEnteredComponent;  // on whose object
    std::function<void()> onValidPasswordEnteredAction;
    engine::Ref<KeyboardController> controller;

    // The keyboard takes this lock's reaction and code and slides in (the last lock shown wins).
    void ShowKeyboard();
    void HideKeyboard();
    // Sends onValidPasswordEntered to every component of the named component's object.
    void OnValidPasswordEntered();

protected:
    // Closed, so a lock of a room cannot forget the set-up; its own start goes in OnStart.
    void Start() final;
    virtual void OnStart() {}

private:
    // The reaction and the keyboard, taken before the first frame (or at the first use).
    void Initialise();
    KeyboardController* Keyboard();
};
