// The adapter the game uses: drives the ad network's banner, interstitial and rewarded-video
// units, and tracks from their shown and closed notifications whether a full-screen ad is up,
// telling the facade's listeners (the music) when one comes and goes.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/Extensions/Ads/Api/IAdAdapter.h"
#include "game/Extensions/Ads/Impl/AdNetworkBanner.h"
#include "game/Extensions/Ads/Impl/AdNetworkFullscreenAd.h"
#include "game/Extensions/Ads/Impl/AdNetworkManager.h"

namespace Vandrel::Extensions::Ads::Impl {

class CleverAdAdapter : public engine::Behaviour, public Api::IAdAdapter {
    KH_COMPONENT(CleverAdAdapter, engine::Behaviour)

public:
    // The network's units, set in the scene.
    engine::Ref<AdNetworkManager> _managerAdObject;
    engine::Ref<AdNetworkBanner> _bannerAdObject;
    engine::Ref<AdNetworkInterstitial> _interstitialAdObject;
    engine::Ref<AdNetworkRewardedVideo> _rewardedAdObject;

    // Starts the network (after the player's privacy consent).
    void Initialize();

    bool Show(Api::AdType type) override;
    bool Hide(Api::AdType type) override;
    bool CanShow(Api::AdType type) override;
    bool Visible(Api::AdType type) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnInterstitialShown();
    void OnInterstitialClosed();
    void OnRewardedShown();
    void OnRewardedClosed();
    void Subscribe(bool add);
    void SetVisible(bool& flag, bool value);

    bool _interstitialVisible = false;
    bool _rewardedVisible = false;
    bool _subscribed = false;
};

}  // namespace Vandrel::Extensions::Ads::Impl
