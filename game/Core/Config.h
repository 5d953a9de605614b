// The rate-dialog and advertising thresholds, in one lazily created instance.
#pragma once

#include <memory>

class Config {
public:
    static Config& Instance();

    int RateFirstLevel() const { return DEFAULT_RATE_FIRSTLEVEL; }
    int RateFrequency() const { return DEFAULT_RATE_FREQUENCY; }
    int AdsFirstLevel() const { return DEFAULT_ADS_FIRSTLEVEL; }
    int AdsFrequency() const { return DEFAULT_ADS_FREQUENCY; }

    static constexpr int DEFAULT_RATE_FIRSTLEVEL = 24;  // the rate dialog first comes at level 24
    static constexpr int DEFAULT_RATE_FREQUENCY = 20;   // "later" postpones it by 20 levels
    static constexpr int DEFAULT_ADS_FIRSTLEVEL = 6;    // interstitials from level 7 on
    static constexpr int DEFAULT_ADS_FREQUENCY = 3;     // every third interstitial request shows

private:
    Config() = default;
    static std::unique_ptr<Config> _instance;
};
