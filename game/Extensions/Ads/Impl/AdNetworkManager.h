// The house ad network's entry point: initialised once the player has agreed to the privacy
// policy, it reads the network's settings and starts serving its ad units (banner,
// interstitial, rewarded video), which present their full-screen ads on one overlay.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "game/Extensions/Ads/Impl/AdNetworkSettings.h"

namespace Vandrel::Extensions::Ads::Impl {

class HouseAdOverlay;

class AdNetworkManager : public engine::Behaviour {
    KH_COMPONENT(AdNetworkManager, engine::Behaviour)

public:
    // Where full-screen ads are shown (set in the scene).
    engine::Ref<HouseAdOverlay> overlay;

    // Reads the settings and starts the ad units loading; later calls do nothing.
    void Initialize();
    bool isInitialized() const { return _initialized; }
    // Initialised with the network switched on: the units load and serve ads.
    bool isServing() const { return _initialized && _options.enabled; }
    const AdNetworkOptions& options() const { return _options; }
    // Unscaled seconds of the game clock when Initialize ran.
    double initializedAt() const { return _initializedAt; }
    // The clock the units and the overlay measure by (the unscaled game clock).
    double Now() const;

    // Raised once, at the end of Initialize.
    engine::Event<> onInitialized;

private:
    bool _initialized = false;
    double _initializedAt = 0;
    AdNetworkOptions _options;
};

}  // namespace Vandrel::Extensions::Ads::Impl
