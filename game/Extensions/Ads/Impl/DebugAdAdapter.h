// A stand-in adapter for development: shows nothing and writes what it was asked as log lines;
// a full-screen ad counts as on screen for about two seconds of polling.
#pragma once

#include "game/Extensions/Ads/Api/IAdAdapter.h"

namespace engine {
class Time;
}

namespace Vandrel::Extensions::Ads::Impl {

class DebugAdAdapter final : public Api::IAdAdapter {
public:
    static constexpr float VISIBLE_SECONDS = 2.0f;

    // `clock` gives the last frame's duration; without one every poll counts as a frame at the
    // game's 60 frames a second, so a waiting caller is still released.
    explicit DebugAdAdapter(const engine::Time* clock = nullptr) : _clock(clock) {}

    bool Show(Api::AdType type) override;
    bool Hide(Api::AdType type) override;
    bool CanShow(Api::AdType type) override;
    bool Visible(Api::AdType type) override;

    float timer() const { return _timer; }

private:
    const engine::Time* _clock;
    float _timer = 0;
};

}  // namespace Vandrel::Extensions::Ads::Impl
