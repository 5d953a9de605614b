/*
 * Draws one level's stored state and starts that level when tapped. The state travels from the
 * platform's preferences through ReadState into `state`, and UpdateButtonView draws from that
 * field alone, so the two are called in that order. OnClick also trusts the field and does not
 * read the preferences again.
 */
#include "game/UI/LevelButton.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/GameManager.h"
#include "game/UI/MainMenuController.h"

KH_REGISTER(LevelButton) {
    type.Field("id", &LevelButton::id);
    type.Field("label", &LevelButton::label);
    type.Field("flag", &LevelButton::flag);
    type.Field("normalState", &LevelButton::normalState);
    type.Field("closedState", &LevelButton::closedState);
    type.Field("background", &LevelButton::background);
    type.Method("ReadState", &LevelButton::ReadState);
    type.Method("UpdateButtonView", &LevelButton::UpdateButtonView);
    type.Method("OnClick", &LevelButton::OnClick);
}

void LevelButton::Start() {
    if (EventsManager* bus = EventsManager::Instance())
        bus->RegisterEventHandler("ChangeLevelState", EventsManager::Method::Bind(
                                                          this, &LevelButton::OnChangeLevelState));
}

void LevelButton::OnEnable() {
    // MainMenuController pulses a button's scale, so a button that comes back starts from its
    // normal size.
    transform()->SetLocalScale({1, 1, 1});
    // The list is switched off until first shown, and a button only hears "ChangeLevelState"
    // once it has started: a level finished before that would still show its old state.
    if (id > 0) {
        ReadState();
        UpdateButtonView();
    }
}

void LevelButton::OnChangeLevelState(EventsManager::IEventArg* arg) {
    auto* change = dynamic_cast<GameManager::ChangeLevelStateArg*>(arg);
    // The event reaches the buttons of other levels too, so each one picks out its own id. An
    // argument of another type casts to null and is ignored.
    if (!change || change->levelID != id) return;
    ReadState();
    UpdateButtonView();
}

void LevelButton::ReadState() {
    // A level with nothing stored reads as closed.
    state = scene().System<engine::Platform>().prefs().GetInt(GameManager::LevelStateKey(id),
                                                              STATE_CLOSED);
}

void LevelButton::UpdateButtonView() {
    char number[16];
    // Three digits is a minimum width: 7 gives "007", 1234 stays "1234".
    std::snprintf(number, sizeof number, "%03d", id);
    if (label) label->text = number;
    // Looked up only while unset, then kept for later redraws.
    if (!background) background = GetComponent<engine::Image>();
    const bool closed = state == STATE_CLOSED;
    if (background) background->sprite = closed ? closedState : normalState;
    if (flag) flag->SetActive(!closed && state == STATE_COMPLETED);
}

void LevelButton::OnClick() {
    if (state == STATE_CLOSED) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("Tap");
    GameManager* game = GameManager::Instance();
    if (!game) {
        engine::Log::WarningOnce("LevelButton " + transform()->path() + ": no game manager");
        return;
    }
    // Tested after the closed check, so a number past the last level reaches the dialog only when
    // its state is not closed.
    if (id > GameManager::TOTAL_LEVELS) {
        game->ShowLastDialog();
        return;
    }
    // The menu is optional: without one the level is still loaded.
    if (MainMenuController* menu = MainMenuController::Instance()) menu->ShowMainSubmenu();
    game->LoadLevel(id);
}
