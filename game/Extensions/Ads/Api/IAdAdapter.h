// What the ad facade asks of an ad provider: show, hide, readiness and on-screen state per kind.
#pragma once

#include "game/Extensions/Ads/Api/AdType.h"

namespace Vandrel::Extensions::Ads::Api {

class IAdAdapter {
public:
    virtual ~IAdAdapter() = default;
    // Starts showing an ad of that kind; true if the request was passed on.
    virtual bool Show(AdType type) = 0;
    // True if the adapter can hide that kind (and did).
    virtual bool Hide(AdType type) = 0;
    // An ad of that kind is ready to be shown.
    virtual bool CanShow(AdType type) = 0;
    // An ad of that kind is on screen now.
    virtual bool Visible(AdType type) = 0;
};

}  // namespace Vandrel::Extensions::Ads::Api
