// Lays the banner into its own strip at the top of the screen: the strip is as tall as the space
// the main camera's fitting leaves free above the playfield (StretchCamera::BannerStripHeight),
// whatever the window's shape, so the banner never covers the game and the game never reaches
// under the banner. Sits on the banner's canvas, which has a full-screen camera of its own.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

class BannerStrip : public engine::Behaviour {
    KH_COMPONENT(BannerStrip, engine::Behaviour)

public:
    engine::Ref<engine::RectTransform> strip;  // anchored along the top of this canvas

    // Sizes the strip now (also done every frame, so a resized window is followed).
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
};
