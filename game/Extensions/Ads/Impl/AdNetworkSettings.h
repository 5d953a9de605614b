// How the house ad network behaves on this machine: whether it serves ads at all, how long a
// full-screen ad takes to become ready, and how long its countdown runs before it can be
// closed. Read from assets/config/ads.json; KEYHOLE_ADS=off (or on) overrides "enabled".
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Asset.h"

namespace engine {
class Assets;
}

namespace Vandrel::Extensions::Ads::Impl {

struct AdNetworkOptions {
    static constexpr float DEFAULT_READY_DELAY_SECONDS = 2.0f;
    static constexpr float DEFAULT_COUNTDOWN_SECONDS = 5.0f;

    bool enabled = true;
    float readyDelaySeconds = DEFAULT_READY_DELAY_SECONDS;
    float countdownSeconds = DEFAULT_COUNTDOWN_SECONDS;
};

// The settings file as an asset ({"enabled": true, "readyDelaySeconds": 2,
// "countdownSeconds": 5}, every key optional).
class AdNetworkSettings final : public engine::Asset {
public:
    static constexpr std::string_view PATH = "config/ads";
    static constexpr const char* ENABLED_ENV = "KEYHOLE_ADS";

    explicit AdNetworkSettings(std::string path) : Asset(std::move(path)) {}
    AdNetworkOptions options;

    // The file through the asset system, then the environment's override. A missing or broken
    // file (a bad value, an unknown key) is logged with its place and gives the defaults: ads on.
    static AdNetworkOptions Resolve(engine::Assets& assets);
    // "off", "0", "false", "no" turn the network off; "on", "1", "true", "yes" on; anything
    // else (logged) and no variable at all leave `enabled` as the file says.
    static void ApplyEnvironment(AdNetworkOptions& options, const char* value);
};

}  // namespace Vandrel::Extensions::Ads::Impl
