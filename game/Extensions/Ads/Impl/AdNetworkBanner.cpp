/*
 * Keeps the banner's strip in step with the network by asking isLoaded again on enabling and on
 * every update.
 */
#include "game/Extensions/Ads/Impl/AdNetworkBanner.h"

#include "game/Extensions/Ads/Impl/AdNetworkManager.h"

namespace Vandrel::Extensions::Ads::Impl {

KH_REGISTER(AdNetworkBanner) {
    type.Field("manager", &AdNetworkBanner::manager);
    type.Field("strip", &AdNetworkBanner::strip);
}

bool AdNetworkBanner::isLoaded() const {
    const AdNetworkManager* m = manager.get();
    return m && m->isServing() &&
           m->Now() - m->initializedAt() >= static_cast<double>(m->options().readyDelaySeconds);
}

void AdNetworkBanner::Refresh() {
    engine::GameObject* s = strip.get();
    if (!s) return;
    const bool show = isLoaded();
    // Refresh runs each frame, so the strip is switched only when its state differs.
    if (s->activeSelf() != show) s->SetActive(show);
}

}  // namespace Vandrel::Extensions::Ads::Impl
