// Keeps the playfield's proportions on any screen: the main camera's aspect is held within
// 0.6..1.0 (the interface follows it), and the view's vertical scale makes up part of the rest.
// The top of the screen is the banner's own strip: the playfield and the interface (menus,
// dialogs, keyboard) are fitted into the screen below it, whatever the window's shape, so an ad
// never covers what the player needs and nothing can be tapped through it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AspectRatioFitter;
class Camera;
}  // namespace engine

class StretchCamera : public engine::Behaviour {
    KH_COMPONENT(StretchCamera, engine::Behaviour)

public:
    static constexpr float MIN_ASPECT = 0.6f;
    static constexpr float MAX_ASPECT = 1.0f;

    engine::Ref<engine::AspectRatioFitter> _guiAspectFitter;  // the interface area

    // The camera aspect for a screen of aspect a (width over height).
    static float ClampedAspect(float a);
    // What the view's vertical scale is multiplied by: 1 within the band.
    static float VerticalScale(float a);
    // The banner's strip across the top of a screen, in pixels: a standard banner's shape
    // (320 x 50) over the screen's width, at most a tenth of its height.
    static float BannerStripHeight(float pixelWidth, float pixelHeight);

    // Fits the main camera to its current screen.
    void Fit();

protected:
    void Awake() override;
    // A desktop window is sized after the scene is built and may be resized: fit again then.
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> _camera;
    int _fittedWidth = 0;
    int _fittedHeight = 0;
};
