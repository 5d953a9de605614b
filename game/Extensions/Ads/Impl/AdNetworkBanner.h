// The house network's banner: a strip shown at the bottom of the screen while this component's
// object is active, once the network is serving and the banner has loaded.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace Vandrel::Extensions::Ads::Impl {

class AdNetworkManager;

class AdNetworkBanner : public engine::Behaviour {
    KH_COMPONENT(AdNetworkBanner, engine::Behaviour)

public:
    engine::Ref<AdNetworkManager> manager;  // set in the scene
    engine::Ref<engine::GameObject> strip;  // the banner's picture, a child of this object

    // Loaded: the network serves and its load time has passed.
    bool isLoaded() const;

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace Vandrel::Extensions::Ads::Impl
