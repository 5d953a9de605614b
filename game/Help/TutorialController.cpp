#include "game/Help/TutorialController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiTweens.h"
#include "game/Core/GameEvents.h"
#include "game/Help/HelpManager.h"

using namespace engine;
using DefaultNamespace::GameEvents;

Ref<TutorialController> TutorialController::_instance;

KH_REGISTER(TutorialController) {
    type.Field("contentGroup", &TutorialController::contentGroup);
    type.Field("message", &TutorialController::message);
    type.Field("continueButton", &TutorialController::continueButton);
    type.Method("HideMessage",
                static_cast<void (TutorialController::*)()>(&TutorialController::HideMessage));
    type.Method("Reset", &TutorialController::Reset);
}

TutorialController* TutorialController::Instance(Scene& scene) {
    if (!_instance) {
        if (GameObject* panel = scene.Find(PATH, true))
            _instance = panel->GetComponent<TutorialController>();
    }
    return _instance.get();
}

void TutorialController::Awake() {
    if (!_instance) _instance = this;
    GameEvents::OnLoadingScreenShown.Add(
        GameEvents::Handler::Bind(this, &TutorialController::OnLoadingScreenShown));
    GameEvents::OnLevelFailed.Add(
        GameEvents::LevelHandler::Bind(this, &TutorialController::OnLevelFailed));
}

void TutorialController::OnDestroy() {
    // The panel lives as long as the game; a scene torn down (tests, shutdown) takes its
    // subscriptions with it.
    GameEvents::OnLoadingScreenShown.Remove(
        GameEvents::Handler::Bind(this, &TutorialController::OnLoadingScreenShown));
    GameEvents::OnLevelFailed.Remove(
        GameEvents::LevelHandler::Bind(this, &TutorialController::OnLevelFailed));
}

GameObject* TutorialController::Panel() const {
    if (!contentGroup) {
        Log::WarningOnce("TutorialController at \"" + transform()->path() +
                         "\": the field contentGroup is not set; no message is shown");
        return nullptr;
    }
    return contentGroup->gameObject();
}

bool TutorialController::Shown() const {
    return contentGroup && contentGroup->gameObject()->activeSelf();
}

void TutorialController::ShowMessage(const std::string& translationKey,
                                     std::function<void()> onHideAction) {
    if (HelpManager* help = HelpManager::Instance(); help && help->HelpVisible()) return;
    GameObject* panel = Panel();
    if (!panel) return;
    // A message still fading out was dismissed by the player: its own callback runs before the
    // new message takes its place.
    FinishFade();
    _onHideAction = std::move(onHideAction);

    TextCatalog& texts = scene().System<Platform>().texts();
    if (Text* text = message.get()) text->text = texts.Get(translationKey);
    if (Text* caption = continueButton.get()) caption->text = texts.Get(CONTINUE_KEY);

    CanvasGroup* group = contentGroup.get();
    if (!group) return;
    panel->SetActive(true);
    group->alpha = 0;
    _fade = tween::Fade(group, 1, FADE_DURATION);
}

void TutorialController::HideMessage(bool fast) {
    if (!Shown()) return;  // nothing to hide: the callback of the last message does not run again
    if (_fadingOut) {
        FinishFade();  // a second tap on continue only hurries the fade
        return;
    }
    FinishFade();
    if (fast) {
        OnHidden();
        return;
    }
    CanvasGroup* group = contentGroup.get();
    if (!group) return;
    _fadingOut = true;
    _fade = tween::Fade(group, 0, FADE_DURATION).OnComplete([self = Ref<TutorialController>(this)] {
        TutorialController* me = self.get();
        if (!me) return;
        me->_fade = {};
        me->_fadingOut = false;
        me->OnHidden();
    });
}

void TutorialController::FinishFade() {
    // Taken out first: the hidden step of a fade-out may start the next message's fade-in.
    Tween running = _fade;
    _fade = {};
    _fadingOut = false;
    if (running.IsActive()) running.Complete();
}

void TutorialController::OnHidden() {
    if (contentGroup) contentGroup->gameObject()->SetActive(false);
    if (_onHideAction) {
        // The callback may show the next message, which replaces the stored one.
        const auto action = _onHideAction;
        action();
    }
}

void TutorialController::Reset() {
    _onHideAction = nullptr;
    _fade.Kill();
    _fade = {};
    _fadingOut = false;
    OnHidden();
}

void TutorialController::OnLevelFailed(int /*levelId*/) {
    Reset();
}

void TutorialController::OnLoadingScreenShown() {
    Reset();
}
