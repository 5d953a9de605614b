/*
 * Forwards the game's ad calls to the house network's units and turns their notifications into
 * facade events. Awake subscribes to the interstitial and rewarded units, whose shown and closed
 * events flip two flags through SetVisible; a change of flag raises the matching AdController
 * event. Visible answers from those flags for full-screen ads, but reads a banner's state from its
 * game object. OnDestroy undoes the subscription and clears both flags.
 */
#include "game/Extensions/Ads/Impl/CleverAdAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Extensions/Ads/Api/AdController.h"

namespace Vandrel::Extensions::Ads::Impl {

using Api::AdController;
using Api::AdType;

KH_REGISTER(CleverAdAdapter) {
    type.Field("_managerAdObject", &CleverAdAdapter::_managerAdObject);
    type.Field("_bannerAdObject", &CleverAdAdapter::_bannerAdObject);
    type.Field("_interstitialAdObject", &CleverAdAdapter::_interstitialAdObject);
    type.Field("_rewardedAdObject", &CleverAdAdapter::_rewardedAdObject);
    type.Method("Initialize", &CleverAdAdapter::Initialize);
}

// A missing reference is logged and tolerated: the other methods test each reference before using
// it, so the remaining units keep working.
void CleverAdAdapter::Awake() {
    const std::string place = "CleverAdAdapter " + transform()->path() + ": ";
    if (!_managerAdObject) engine::Log::WarningOnce(place + "_managerAdObject is not set");
    if (!_bannerAdObject) engine::Log::WarningOnce(place + "_bannerAdObject is not set");
    if (!_interstitialAdObject)
        engine::Log::WarningOnce(place + "_interstitialAdObject is not set");
    if (!_rewardedAdObject) engine::Log::WarningOnce(place + "_rewardedAdObject is not set");
    Subscribe(true);
}

void CleverAdAdapter::OnDestroy() {
    // Unsubscribing comes first, so a closed event raised later no longer reaches this object; the
    // flags are then cleared by hand.
    Subscribe(false);
    // Whoever paused for a full-screen ad must not wait for a close that can no longer come.
    SetVisible(_interstitialVisible, false);
    SetVisible(_rewardedVisible, false);
}

void CleverAdAdapter::Subscribe(bool add) {
    // A repeated call with the same value stops here, so the handlers are not added twice.
    if (add == _subscribed) return;
    _subscribed = add;
    // Adding and removing share the one list of bindings below, so what Awake adds is what
    // OnDestroy removes.
    auto bind = [this](void (CleverAdAdapter::*m)()) { return engine::Delegate<>::Bind(this, m); };
    auto apply = [add](engine::Event<>& e, const engine::Delegate<>& d) {
        if (add)
            e.Add(d);
        else
            e.Remove(d);
    };
    if (AdNetworkInterstitial* i = _interstitialAdObject.get()) {
        apply(i->onAdShown, bind(&CleverAdAdapter::OnInterstitialShown));
        apply(i->onAdClosed, bind(&CleverAdAdapter::OnInterstitialClosed));
    }
    if (AdNetworkRewardedVideo* r = _rewardedAdObject.get()) {
        apply(r->onAdShown, bind(&CleverAdAdapter::OnRewardedShown));
        apply(r->onAdClosed, bind(&CleverAdAdapter::OnRewardedClosed));
    }
}

void CleverAdAdapter::Initialize() {
    if (AdNetworkManager* m = _managerAdObject.get()) m->Initialize();
}

// True means the type is one this adapter handles, not that an ad came up: Present's outcome is
// not examined, and an unset unit gives true as well. Use Visible to learn what is on screen.
bool CleverAdAdapter::Show(AdType type) {
    switch (type) {
        case AdType::RewardedVideo:
            if (AdNetworkRewardedVideo* r = _rewardedAdObject.get()) r->Present();
            return true;
        case AdType::Interstitial:
            if (AdNetworkInterstitial* i = _interstitialAdObject.get()) i->Present();
            return true;
        case AdType::Banner:
            if (AdNetworkBanner* b = _bannerAdObject.get()) b->gameObject()->SetActive(true);
            return true;
    }
    return false;
}

bool CleverAdAdapter::Hide(AdType type) {
    // Only a banner can be taken away from here; for a full-screen ad, false tells the caller that
    // nothing was done.
    if (type != AdType::Banner) return false;
    if (AdNetworkBanner* b = _bannerAdObject.get()) b->gameObject()->SetActive(false);
    return true;
}

bool CleverAdAdapter::CanShow(AdType type) {
    switch (type) {
        case AdType::RewardedVideo:
            return _rewardedAdObject && _rewardedAdObject->isReady();
        case AdType::Interstitial:
            return _interstitialAdObject && _interstitialAdObject->isReady();
        case AdType::Banner:
            return _bannerAdObject && _bannerAdObject->isActiveAndEnabled();
    }
    return false;
}

bool CleverAdAdapter::Visible(AdType type) {
    switch (type) {
        case AdType::RewardedVideo:
            return _rewardedVisible;
        case AdType::Interstitial:
            return _interstitialVisible;
        case AdType::Banner:
            // Reads the switch that Show and Hide set on the object, so there is no banner flag to
            // keep in step.
            return _bannerAdObject && _bannerAdObject->gameObject()->activeSelf();
    }
    return false;
}

// `flag` is one of the two full-screen members. Only a change raises an event: a second shown
// notice in a row, or a close with nothing up, returns early, which keeps Shown and Hidden
// alternating for each flag.
void CleverAdAdapter::SetVisible(bool& flag, bool value) {
    if (flag == value) return;
    // Changed before the event is raised, so a listener that asks Visible gets the new state.
    flag = value;
    // The house network shows one full-screen ad at a time, so these come in pairs.
    if (value)
        AdController::OnFullscreenAdShown.Raise();
    else
        AdController::OnFullscreenAdHidden.Raise();
}

void CleverAdAdapter::OnInterstitialShown() {
    SetVisible(_interstitialVisible, true);
}
void CleverAdAdapter::OnInterstitialClosed() {
    SetVisible(_interstitialVisible, false);
}
void CleverAdAdapter::OnRewardedShown() {
    SetVisible(_rewardedVisible, true);
}
void CleverAdAdapter::OnRewardedClosed() {
    SetVisible(_rewardedVisible, false);
}

}  // namespace Vandrel::Extensions::Ads::Impl
