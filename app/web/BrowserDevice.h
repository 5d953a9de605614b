// The page as the game's device. Fingers, the mouse and keys arrive as SDL events and are read
// the desktop's way (DesktopPlatform, so the arrow keys and S still tilt and shake on a desktop
// browser); the accelerometer is the page's device motion; the screen is the canvas, which the
// page sizes to the viewport within the safe-area insets, at the device's pixel ratio.
#pragma once

#include <memory>

#include "engine/render/sdl/RenderTypes.h"

namespace engine {
class RenderDevice;
class Scene;
class TextRenderer;
}  // namespace engine

namespace keyhole {

class DesktopPlatform;

class BrowserDevice {
public:
    BrowserDevice(engine::Scene& scene, engine::RenderDevice& device);
    ~BrowserDevice();
    BrowserDevice(const BrowserDevice&) = delete;
    BrowserDevice& operator=(const BrowserDevice&) = delete;

    // The canvas's size in CSS pixels, as the page laid it out.
    static engine::PixelSize CanvasCssSize();

    void PumpEvents();
    // Follows the canvas's layout size, then tells the cameras and the input device.
    void SyncScreen();
    // The device's motion while it reports any and no tilt key is held; else the keyboard's.
    void UpdateAcceleration(double seconds);
    void DrawOverlay(engine::TextRenderer& text);

private:
    // The desktop's reading of SDL's events, which also holds the scene and the canvas's device.
    std::unique_ptr<DesktopPlatform> _desktop;
    int _tiltKeysHeld = 0;
    bool _usedMotion = false;
};

}  // namespace keyhole
