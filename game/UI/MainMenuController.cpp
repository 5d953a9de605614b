/*
 * Swaps the main group and the level list by fading their canvas groups, with currentDialog
 * recording which one is up. Each swap kills the tweens of the group it brings in, locks the back
 * button and fades out the other group, whose callback then switches it off. Opening the list also
 * chooses a target button and scrolls to it at once, while its pulse waits for the fade-in to end.
 * The fade callbacks hold a Ref to the menu and test it, since the menu may be gone when they run.
 */
#include "game/UI/MainMenuController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/StringExtensions.h"
#include "game/UI/LevelButton.h"

KH_REGISTER(MainMenuController) {
    type.Field("buttonBack", &MainMenuController::buttonBack);
    type.Field("_continueButtonLabelAndroid", &MainMenuController::_continueButtonLabelAndroid);
    type.Field("_continueButtonLabelIOS", &MainMenuController::_continueButtonLabelIOS);
    type.Field("levelsGroup", &MainMenuController::levelsGroup);
    type.Field("levelsContentGroup", &MainMenuController::levelsContentGroup);
    type.Field("levelScrollRect", &MainMenuController::levelScrollRect);
    type.Method("ShowMainSubmenu", &MainMenuController::ShowMainSubmenu);
    type.Method("ShowLevelsSubmenu", &MainMenuController::ShowLevelsSubmenu);
    type.Method("Quit", &MainMenuController::Quit);
}

engine::Ref<MainMenuController> MainMenuController::_instance;

namespace {
constexpr float LEVELS_FADE_IN = 0.5f;
constexpr float SUBMENU_FADE_OUT = 0.2f;
constexpr float PULSE = 0.1f;
constexpr float PULSE_DURATION = 1.0f;
}  // namespace

void MainMenuController::Awake() {
    // The first controller to wake keeps the slot; a later one does not replace it.
    if (!_instance) _instance = this;
    if (engine::GameObject* main = scene().Find(MAIN_GROUP_PATH, true))
        mainGroup = main->GetComponent<engine::CanvasGroup>();
    if (!mainGroup)
        engine::Log::WarningOnce(std::string("MainMenuController: no canvas group at \"") +
                                 MAIN_GROUP_PATH + "\"");    // Where the application cannot end itself (a browser page), a quit button would only stop
    // the game on its last frame: the menu goes without it.
    if (!scene().System<engine::Platform>().canQuit())
        if (engine::GameObject* quit = scene().Find(QUIT_BUTTON_PATH, true)) quit->SetActive(false);
}

void MainMenuController::Start() {
    currentDialog = DIALOG_MAIN;
    if (engine::GameObject* o = scene().Find("GameManager", true))
        gameManager = o->GetComponent<GameManager>();
}

// The pulse loops without end, so nothing else would finish it once the menu is gone.
void MainMenuController::OnDestroy() {
    StopPulse();
}

// The first button offers a new game until the second level has been opened.
void MainMenuController::OnEnable() {
    // On a first run nothing is stored for level 2, which reads as closed and gives "NewGame"; an
    // opened or completed level 2 gives "Continue".
    const int second = scene().System<engine::Platform>().prefs().GetInt(
        GameManager::LevelStateKey(2), LevelButton::STATE_CLOSED);
    const std::string caption =
        StringExtensions::Localize(second == LevelButton::STATE_CLOSED ? "NewGame" : "Continue");
    // Both platforms' labels get the same caption, and either may be unset.
    for (engine::Text* label : {_continueButtonLabelAndroid.get(), _continueButtonLabelIOS.get()})
        if (label) label->text = caption;
}

void MainMenuController::PlayTap() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("Tap");
}

void MainMenuController::SetBackInteractable(bool value) {
    if (buttonBack) buttonBack->interactable = value;
}

// May be called with no pulse running: the first fade-in does so while _t is still a default
// Tween.
void MainMenuController::StopPulse() {
    // Completing an endless punch ends it at the end of its swing: the button's own scale.
    _t.Complete();
    _t = {};
}

// Walks the children from the last down to index 1, so "highest" means latest in child order and
// relies on the buttons being laid out by level. With the states completed, completed, opened,
// closed, closed it passes indices 4 and 3 and returns the child at 2. It reads the state each
// button last stored in itself, so the list should be active first, which lets the buttons
// refresh. Null means that no such button was found.
engine::Transform* MainMenuController::ChooseTarget() const {
    if (!levelsContentGroup) return nullptr;
    engine::Transform* content = levelsContentGroup->transform();
    for (int i = content->childCount() - 1; i >= 1; --i) {
        engine::Transform* child = content->GetChild(i);
        auto* button = child->gameObject()->GetComponent<LevelButton>();
        if (button && button->state == LevelButton::STATE_OPENED) return child;
    }
    return nullptr;
}

void MainMenuController::ShowLevelsSubmenu() {
    PlayTap();
    if (engine::CanvasGroup* levels = levelsGroup.get()) {
        // A fade-out still running from a quick way back would switch the list off under us.
        engine::KillTweens(levels);
        // Set before switching on, so the list does not flash at its former alpha.
        levels->alpha = 0;
        levels->gameObject()->SetActive(true);
        engine::Ref<MainMenuController> self = this;
        // The target is chosen further down, after this fade has been started; the callback reads
        // the field when the fade ends, not now.
        engine::tween::Fade(levels, 1, LEVELS_FADE_IN).OnComplete([self] {
            if (!self || !self->targetButtonTransform) return;
            // Ends an earlier pulse before its handle is overwritten; otherwise that loop could no
            // longer be stopped from here.
            self->StopPulse();
            self->_t = engine::tween::PunchScale(self->targetButtonTransform.get(),
                                                 {PULSE, PULSE, 0}, PULSE_DURATION, 1, 1)
                           .SetLoops(-1);
        });
    } else {
        engine::Log::WarningOnce("MainMenuController " + transform()->path() +
                                 ": levelsGroup is not set");
    }
    // Back stays locked while the main group fades out; the callback below unlocks it after
    // SUBMENU_FADE_OUT (0.2 s).
    SetBackInteractable(false);
    if (currentDialog == DIALOG_MAIN && mainGroup) {
        engine::CanvasGroup* main = mainGroup.get();
        engine::KillTweens(main);
        engine::Ref<MainMenuController> self = this;
        engine::tween::Fade(main, 0, SUBMENU_FADE_OUT).OnComplete([self, main] {
            main->gameObject()->SetActive(false);
            if (self) self->SetBackInteractable(true);
        });
    }
    currentDialog = DIALOG_LEVELS;
    // Cleared first, so with no open level the fade-in callback finds no target left over from an
    // earlier visit.
    targetButtonTransform = nullptr;
    if (engine::Transform* target = ChooseTarget()) {
        targetButtonTransform = target;
        SnapTo(target);
    }
}

// Works in the scroll view's own space: a - b is how far the target lies below the content's
// origin, and both move together, so the present scroll position cancels out. For content hanging
// from the view's top, that offset would bring the target to the top edge, and half the view's
// height less brings it to the middle. Example: a = 100, b = -500 and a height of 400 give 600 -
// 200 = 400.
void MainMenuController::SnapTo(engine::Transform* target) {
    engine::RectTransform* content = levelsContentGroup.get();
    engine::ScrollRect* scroll = levelScrollRect.get();
    if (!target || !content || !scroll) return;
    // The list may have been switched on a moment ago, so its layout is brought up to date before
    // positions are measured.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    engine::Transform* view = scroll->transform();
    const float a = view->InverseTransformPoint(content->transform()->position()).y;
    const float b = view->InverseTransformPoint(target->position()).y;
    const auto* viewRect = scroll->GetComponent<engine::RectTransform>();
    // Without a rect the height counts as 0, which aims for the top edge instead of the middle.
    const float height = viewRect ? viewRect->rect().height : 0;
    content->SetAnchoredPosition({content->anchoredPosition().x, a - b - 0.5f * height});
}

// The main group comes back at full alpha at once; only the level list fades, over 0.2 s, and is
// switched off at the end.
void MainMenuController::ShowMainSubmenu() {
    PlayTap();
    if (engine::CanvasGroup* main = mainGroup.get()) {
        engine::KillTweens(main);  // a fade-out still running would switch it off again
        main->alpha = 0;
        main->gameObject()->SetActive(true);
        main->alpha = 1;
    }
    SetBackInteractable(false);
    if (currentDialog == DIALOG_LEVELS && levelsGroup) {
        engine::CanvasGroup* levels = levelsGroup.get();
        // Killing an unfinished fade-in drops its callback too, so no pulse starts on a list that
        // is going away.
        engine::KillTweens(levels);
        engine::Ref<MainMenuController> self = this;
        engine::tween::Fade(levels, 0, SUBMENU_FADE_OUT).OnComplete([self, levels] {
            levels->gameObject()->SetActive(false);
            if (!self) return;
            // The pulse must end before the scale is reset, or its next step would write over the
            // 1.
            self->StopPulse();
            if (self->targetButtonTransform) self->targetButtonTransform->SetLocalScale({1, 1, 1});
            self->SetBackInteractable(false);
        });
    }
    currentDialog = DIALOG_MAIN;
}

void MainMenuController::Quit() {
    scene().System<engine::Platform>().Quit();
}
