/*
 * Names an ad kind for text output; a value outside the enum falls past the switch, so 7 gives
 * "7".
 */
#include "game/Extensions/Ads/Api/AdType.h"

namespace Vandrel::Extensions::Ads::Api {

std::string AdTypeName(AdType type) {
    switch (type) {
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Banner:
            return "Banner";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace Vandrel::Extensions::Ads::Api
