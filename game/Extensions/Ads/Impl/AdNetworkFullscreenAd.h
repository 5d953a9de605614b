// A full-screen ad unit of the house network (interstitial or rewarded video). It becomes ready
// a while after the network starts, and again a while after each showing; presenting it puts
// its card on the overlay, which reports back when it came on screen and when it was closed.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/render/Sprite.h"

namespace Vandrel::Extensions::Ads::Impl {

class AdNetworkManager;
class HouseAdOverlay;

class AdNetworkFullscreenAd : public engine::Behaviour {
    KH_COMPONENT(AdNetworkFullscreenAd, engine::Behaviour)

public:
    // For tests only (the `ad` script command, or a test's own code): whether the network has
    // an ad of this unit to give. Network: its own loading, as in play. Available: loaded at
    // once and again after every showing. Unavailable: no fill, never ready. Everything else
    // still holds as in play: nothing before the network serves, one full-screen ad at a time.
    enum class TestAvailability { Network, Available, Unavailable };
    void SetTestAvailability(TestAvailability availability) { _testAvailability = availability; }
    TestAvailability testAvailability() const { return _testAvailability; }
    // What the game asked of this unit since the start or the last ResetTestCounts: Present
    // calls (ready or not), and the ads that came on screen.
    int requestCount() const { return _requests; }
    int shownCount() const { return _shown; }
    void ResetTestCounts() { _requests = _shown = 0; }

    engine::Ref<AdNetworkManager> manager;  // set in the scene
    std::shared_ptr<engine::Sprite> card;   // the house ad it shows

    // Loaded, switched on, and the overlay free (one full-screen ad at a time). Never true
    // while the network is off.
    bool isReady() const;
    // Shows the ad when it is ready; otherwise nothing happens (no notification either).
    void Present();
    bool isOnScreen() const { return _onScreen; }

    engine::Event<> onAdShown;
    engine::Event<> onAdClosed;

protected:
    AdNetworkFullscreenAd() = default;
    void OnDisable() override;
    // The countdown ran out: the ad counts as seen to its end.
    virtual void OnWatched() {}

private:
    friend class HouseAdOverlay;
    void OnPresented();
    void OnCountdownFinished() { OnWatched(); }
    void OnDismissed();

    bool _onScreen = false;
    bool _shownOnce = false;
    TestAvailability _testAvailability = TestAvailability::Network;
    int _requests = 0;
    int _shown = 0;
    double _closedAt = 0;  // the next ad loads from here
};

class AdNetworkInterstitial final : public AdNetworkFullscreenAd {
    KH_COMPONENT(AdNetworkInterstitial, AdNetworkFullscreenAd)
};

class AdNetworkRewardedVideo final : public AdNetworkFullscreenAd {
    KH_COMPONENT(AdNetworkRewardedVideo, AdNetworkFullscreenAd)

public:
    // Raised when the video's countdown completes, before it is closed; a video closed earlier
    // (the overlay taken away) earns nothing.
    engine::Event<> onAdCompleted;

protected:
    void OnWatched() override { onAdCompleted.Raise(); }
};

}  // namespace Vandrel::Extensions::Ads::Impl
