// A promotion icon: a tap opens the promoted application's page in the device's store, with
// the campaign source passed on as the install referrer.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/input/EventInterfaces.h"

class AdsIcon : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(AdsIcon, engine::Behaviour)

public:
    std::string bundleId;   // the promoted application's store id
    std::string utmSource;  // campaign source
    std::string iosID;      // kept for the scene; this build has no other store

    // "market://details?id=<bundleId>&referrer=utm_source%3D<utmSource>", values percent-encoded.
    static std::string StoreLink(const std::string& bundleId, const std::string& utmSource);
    // The same page on the store's web site, for a device without a store application.
    static std::string WebStoreLink(const std::string& bundleId, const std::string& utmSource);

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnClick();
};
