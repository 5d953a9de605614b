/*
 * Answers ad calls with log lines and fixed results, and imitates an ad's time on screen with a
 * timer that advances only when Visible is called.
 */
#include "game/Extensions/Ads/Impl/DebugAdAdapter.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Vandrel::Extensions::Ads::Impl {

using Api::AdType;

namespace {
constexpr float NOMINAL_FRAME_SECONDS = 1.0f / 60.0f;
}

bool DebugAdAdapter::Show(AdType type) {
    engine::Log::Info("Show ads: " + Api::AdTypeName(type));
    if (type == AdType::Interstitial) _timer = 0;
    return true;
}

bool DebugAdAdapter::Hide(AdType type) {
    engine::Log::Info("Hide ads: " + Api::AdTypeName(type));
    return true;
}

bool DebugAdAdapter::CanShow(AdType) {
    return true;
}

// Asking changes the state: each call adds a frame. Without a clock the steps are 1/60 s, so after
// about 120 calls the timer passes 2 s, one call returns false, and counting starts again from 0.
bool DebugAdAdapter::Visible(AdType) {
    // One timer for every kind; only an interstitial's Show restarts it.
    _timer += _clock ? _clock->deltaTime() : NOMINAL_FRAME_SECONDS;
    engine::Log::Info("Ads visible timer: " + std::to_string(_timer));
    if (_timer > VISIBLE_SECONDS) {
        _timer = 0;
        return false;
    }
    return true;
}

}  // namespace Vandrel::Extensions::Ads::Impl
