/*
 * Starts the house network once: Initialize resolves the options and stamps the clock, and only
 * then raises onInitialized, so a listener finds the state already filled in.
 */
#include "game/Extensions/Ads/Impl/AdNetworkManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Extensions/Ads/Impl/HouseAdOverlay.h"

namespace Vandrel::Extensions::Ads::Impl {

KH_REGISTER(AdNetworkManager) {
    type.Field("overlay", &AdNetworkManager::overlay);
    type.Method("Initialize", &AdNetworkManager::Initialize);
}

double AdNetworkManager::Now() const {
    return scene().time().unscaledTime();
}

void AdNetworkManager::Initialize() {
    // _initialized is set before the event goes out, so a listener that calls Initialize again
    // returns here.
    if (_initialized) return;
    _options = AdNetworkSettings::Resolve(scene().System<engine::Assets>());
    _initialized = true;
    _initializedAt = Now();
    // A missing overlay is only logged; the start goes on and onInitialized is still raised.
    if (!overlay)
        engine::Log::WarningOnce("AdNetworkManager " + transform()->path() +
                                 ": overlay is not set; full-screen ads cannot be shown");
    engine::Log::Info(std::string("ads: house network ") +
                      (_options.enabled ? "serving" : "switched off"));
    onInitialized.Raise();
}

}  // namespace Vandrel::Extensions::Ads::Impl
