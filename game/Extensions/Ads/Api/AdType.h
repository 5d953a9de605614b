// The three kinds of advertisement: a rewarded video (help, skipping a level), an interstitial
// (between levels) and a banner (menu and levels).
#pragma once

#include <string>

namespace Vandrel::Extensions::Ads::Api {

enum class AdType { RewardedVideo = 0, Interstitial = 1, Banner = 2 };

// "RewardedVideo", "Interstitial", "Banner"; any other value as its number.
std::string AdTypeName(AdType type);

}  // namespace Vandrel::Extensions::Ads::Api
