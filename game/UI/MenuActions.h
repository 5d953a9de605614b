// What the buttons of the menu and of the privacy dialog ask of the game manager and of the
// achievements panel. Those pieces are templates of their own, whose bindings can only name
// objects inside them, so the buttons bind here and this reaches the others through their
// instances.
#pragma once

#include "engine/core/Behaviour.h"

class MenuActions : public engine::Behaviour {
    KH_COMPONENT(MenuActions, engine::Behaviour)

public:
    void ContinueGame();
    void ChangeLanguage();
    void OpenOK();
    void OpenVK();
    void OpenFB();
    void OpenPrivacyPolicy();
    void ShowAchievements();
};
