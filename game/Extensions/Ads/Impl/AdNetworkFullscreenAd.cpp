#include "game/Extensions/Ads/Impl/AdNetworkFullscreenAd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Extensions/Ads/Impl/AdNetworkManager.h"
#include "game/Extensions/Ads/Impl/HouseAdOverlay.h"

namespace Vandrel::Extensions::Ads::Impl {

KH_REGISTER(AdNetworkFullscreenAd) {
    type.Field("manager", &AdNetworkFullscreenAd::manager);
    type.Field("card", &AdNetworkFullscreenAd::card);
    type.Method("Present", &AdNetworkFullscreenAd::Present);
}
KH_REGISTER(AdNetworkInterstitial) {}
KH_REGISTER(AdNetworkRewardedVideo) {}

bool AdNetworkFullscreenAd::isReady() const {
    const AdNetworkManager* m = manager.get();
    if (!m || !m->isServing() || _onScreen || !isActiveAndEnabled()) return false;
    // One full-screen ad at a time: none is ready while the overlay shows another.
    const HouseAdOverlay* overlay = m->overlay.get();
    if (!overlay || overlay->isShowing()) return false;
    if (_testAvailability != TestAvailability::Network)
        return _testAvailability == TestAvailability::Available;
    // Loading starts when the network starts and again when the last showing closed.
    const double loadFrom = _shownOnce ? _closedAt : m->initializedAt();
    return m->Now() - loadFrom >= static_cast<double>(m->options().readyDelaySeconds);
}

void AdNetworkFullscreenAd::Present() {
    ++_requests;
    AdNetworkManager* m = manager.get();
    if (!m || !isReady()) return;
    HouseAdOverlay* overlay = m->overlay.get();
    if (!overlay) {
        engine::Log::WarningOnce("ads: " + transform()->path() + ": the network has no overlay");
        return;
    }
    overlay->Present(*this, m->options().countdownSeconds);
}

void AdNetworkFullscreenAd::OnPresented() {
    _onScreen = true;
    ++_shown;
    onAdShown.Raise();
}

void AdNetworkFullscreenAd::OnDismissed() {
    if (!_onScreen) return;
    _onScreen = false;
    _shownOnce = true;
    if (const AdNetworkManager* m = manager.get()) _closedAt = m->Now();
    onAdClosed.Raise();
}

void AdNetworkFullscreenAd::OnDisable() {
    // A unit switched off or destroyed while its ad is up still closes it, so whoever waits
    // for the close is released.
    if (!_onScreen) return;
    if (AdNetworkManager* m = manager.get())
        if (HouseAdOverlay* overlay = m->overlay.get()) overlay->Dismiss(*this);
    OnDismissed();
}

}  // namespace Vandrel::Extensions::Ads::Impl
