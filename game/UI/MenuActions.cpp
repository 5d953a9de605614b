/*
 * Passes button taps on to the game manager or the achievements panel, looking the instance up on
 * every call instead of keeping it. The game actions all go through Game(), so without a manager a
 * tap leaves a warning and does nothing else.
 */
#include "game/UI/MenuActions.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Core/GameManager.h"
#include "game/Services/AchievementsPanel.h"

// Bindings refer to these methods by the strings given here, so renaming a string breaks the
// buttons that use it.
KH_REGISTER(MenuActions) {
    type.Method("ContinueGame", &MenuActions::ContinueGame);
    type.Method("ChangeLanguage", &MenuActions::ChangeLanguage);
    type.Method("OpenOK", &MenuActions::OpenOK);
    type.Method("OpenVK", &MenuActions::OpenVK);
    type.Method("OpenFB", &MenuActions::OpenFB);
    type.Method("OpenPrivacyPolicy", &MenuActions::OpenPrivacyPolicy);
    type.Method("ShowAchievements", &MenuActions::ShowAchievements);
}

namespace {
// `from` serves only to name the object in the warning. The result may be null, so callers test it
// before use.
GameManager* Game(const MenuActions& from) {
    GameManager* game = GameManager::Instance();
    if (!game)
        engine::Log::WarningOnce("MenuActions " + from.transform()->path() +
                                 ": no game manager in the scene");
    return game;
}
}  // namespace

void MenuActions::ContinueGame() {
    if (GameManager* game = Game(*this)) game->ContinueGame();
}

void MenuActions::ChangeLanguage() {
    if (GameManager* game = Game(*this)) game->ChangeLanguage();
}

void MenuActions::OpenOK() {
    if (GameManager* game = Game(*this)) game->OpenOK();
}

void MenuActions::OpenVK() {
    if (GameManager* game = Game(*this)) game->OpenVK();
}

void MenuActions::OpenFB() {
    if (GameManager* game = Game(*this)) game->OpenFB();
}

void MenuActions::OpenPrivacyPolicy() {
    if (GameManager* game = Game(*this)) game->OpenPrivacyPolicy();
}

// Needs only the panel, so it works without a game manager.
void MenuActions::ShowAchievements() {
    if (AchievementsPanel* panel = AchievementsPanel::Instance())
        panel->Show();
    else
        engine::Log::WarningOnce("MenuActions " + transform()->path() +
                                 ": no achievements panel in the scene");
}
