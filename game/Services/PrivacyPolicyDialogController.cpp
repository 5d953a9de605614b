/*
 * Decides whether the player must see the consent dialog before the caller goes on, and remembers
 * the outcome in two integer preferences. RequestUserAgreement stores the continuation, then
 * either runs it at once or shows one of two pages; Agree records the consent and runs it.
 * Separately, Start launches a check through PrivacySync, and an update it finds sets the flag
 * that a later RequestUserAgreement reads.
 */
#include "game/Services/PrivacyPolicyDialogController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/GameManager.h"
#include "game/UI/PanelSlide.h"

KH_REGISTER(PrivacyPolicyDialogController) {
    type.Field("_text", &PrivacyPolicyDialogController::_text);
    type.Field("_tabLocalPolicy", &PrivacyPolicyDialogController::_tabLocalPolicy);
    type.Field("_tabUpdatedNotification", &PrivacyPolicyDialogController::_tabUpdatedNotification);
    type.Field("_privacySync", &PrivacyPolicyDialogController::_privacySync);
    type.Field("_transform", &PrivacyPolicyDialogController::_transform);
    type.Method("Agree", &PrivacyPolicyDialogController::Agree);
}

engine::PrefsStore& PrivacyPolicyDialogController::Prefs() const {
    return scene().System<engine::Platform>().prefs();
}

void PrivacyPolicyDialogController::Awake() {
    if (_transform)
        _transform->gameObject()->SetActive(false);
    else
        engine::Log::WarningOnce("PrivacyPolicyDialogController " + transform()->path() +
                                 ": _transform (the panel) is not set");
    if (_text)
        if (auto* rect = _text->GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void PrivacyPolicyDialogController::Start() {
    StartRoutine(StartCheck());
}

engine::Routine PrivacyPolicyDialogController::StartCheck() {
    // Check downloads the URL that PrivacySync fills in its own Awake, so it must not run before
    // that.
    co_await engine::NextFrame();
    PrivacySync* sync = _privacySync.get();
    if (!sync) {
        engine::Log::WarningOnce("PrivacyPolicyDialogController " + transform()->path() +
                                 ": _privacySync is not set; the policy is not checked");
        co_return;
    }
    // PrivacySync keeps the handler in its list, so the handler may be called after this dialog is
    // gone; it therefore holds a reference it can test instead of a bare this.
    engine::Ref<PrivacyPolicyDialogController> self = this;
    // Registered before Check, because without a web client the download reports its result with
    // no wait.
    sync->OnResponse([self](PrivacySync::ResponseCode code) {
        if (self) self->OnSyncResponse(code);
    });
    sync->Check();
}

void PrivacyPolicyDialogController::OnSyncResponse(PrivacySync::ResponseCode code) {
    // Other results leave the flag as it is, so a failed check does not erase an update noted
    // earlier.
    if (code != PrivacySync::ResponseCode::PrivacyUpdated) return;
    Prefs().SetInt(PREFERENCES_UPDATED_KEY, 1);
    Prefs().Save();
}

void PrivacyPolicyDialogController::RequestUserAgreement(std::function<void()> callbackHandler) {
    // Calling an empty std::function throws, so a missing handler becomes one that does nothing
    // and Agree can call it untested.
    _callbackHandler = callbackHandler ? std::move(callbackHandler) : [] {};
    engine::PrefsStore& prefs = Prefs();
    // Consent is tested before the update flag. A player who has never agreed gets the local
    // policy page, and a flag already set stays set for a later request.
    if (prefs.GetInt(PREFERENCES_KEY, 0) == 0) {
        Show(false);
        return;
    }
    if (prefs.GetInt(PREFERENCES_UPDATED_KEY, 0) == 0) {
        // The member is reset before the call, so a continuation that makes a new request can
        // store its own handler without having it overwritten here.
        auto callback = std::move(_callbackHandler);
        _callbackHandler = [] {};
        callback();
        return;
    }
    // The flag is cleared and saved before the page appears, so one found update brings the page
    // up once. The earlier consent stays stored meanwhile.
    prefs.SetInt(PREFERENCES_UPDATED_KEY, 0);
    prefs.Save();
    Show(true);
}

void PrivacyPolicyDialogController::Show(bool updatedPage) {
    if (_tabLocalPolicy) _tabLocalPolicy->SetActive(!updatedPage);
    if (_tabUpdatedNotification) _tabUpdatedNotification->SetActive(updatedPage);
    if (GameManager* game = GameManager::Instance()) game->ShowHover();
    gameObject()->SetActive(true);
    if (!_transform) return;
    // Stops a closing slide started by Agree, whose completion would deactivate the panel being
    // shown.
    engine::KillTweens(_transform.get());
    _transform->gameObject()->SetActive(true);
    SlidePanelTo(_transform.get(), SHOWN_Y, SLIDE).SetEase(engine::Ease::OutBack);
}

void PrivacyPolicyDialogController::Agree() {
    // Consent is saved before the sound, the slide and the continuation, so it is already stored
    // when code waiting for it runs.
    Prefs().SetInt(PREFERENCES_KEY, 1);
    Prefs().Save();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("Tap");
    if (GameManager* game = GameManager::Instance()) game->HideHover();
    if (engine::Transform* panel = _transform.get()) {
        engine::KillTweens(panel);
        engine::Ref<engine::GameObject> object = panel->gameObject();
        SlidePanelTo(panel, HIDDEN_Y, SLIDE).SetEase(engine::Ease::InBack).OnComplete([object] {
            if (object) object->SetActive(false);
        });
    }
    // The continuation runs once: a second tap while the panel slides away starts nothing twice.
    auto callback = std::move(_callbackHandler);
    _callbackHandler = [] {};
    callback();
}
