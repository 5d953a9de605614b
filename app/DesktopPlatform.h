// The desktop as the game's device: SDL's mouse, fingers and keys fed to engine::Input, the
// accelerometer from SDL's sensor where there is one and otherwise from the keyboard stand-in
// (with its overlay), the screen size and density for the cameras, F11 for fullscreen.
#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <map>
#include <string>

#include "app/TiltEmulator.h"
#include "engine/core/Math.h"

typedef struct _SDL_Sensor SDL_Sensor;

namespace engine {
class RenderDevice;
class Scene;
class TextRenderer;
}  // namespace engine

namespace keyhole {

class DesktopPlatform {
public:
    // `device` may be null (headless without a renderer): the screen is then the cameras' own.
    DesktopPlatform(engine::Scene& scene, engine::RenderDevice* device);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // The keys of the desktop, for --help.
    static std::string KeyHelp();

    // Handles every pending SDL event. False once the player closed the window.
    bool PumpEvents();
    void HandleEvent(const SDL_Event& event);
    bool closed() const { return _closed; }

    // Gives every camera and the input device the output's size in pixels and its density
    // (SDL's, or `dpi` where the caller knows better).
    void SyncScreen();
    void SyncScreen(float dpi);
    // Reports this frame's acceleration: the keyboard stand-in while it is used, else the sensor,
    // else upright.
    void UpdateAcceleration(double seconds);
    // The stand-in's overlay, over the frame just drawn.
    void DrawOverlay(engine::TextRenderer& text);

    bool hasSensor() const { return _sensor != nullptr; }
    TiltEmulator& tilt() { return _tilt; }
    engine::Scene& scene() { return _scene; }
    engine::RenderDevice* device() { return _device; }

private:
    engine::Vec2 ToScreen(float windowX, float windowY) const;
    int FingerIndex(std::int64_t sdlFinger, bool create);

    engine::Scene& _scene;
    engine::RenderDevice* _device;
    TiltEmulator _tilt;
    SDL_Sensor* _sensor = nullptr;
    bool _sensorStarted = false;
    bool _closed = false;
    bool _usedKeyboardTilt = false;
    std::map<std::int64_t, int> _fingers;  // SDL finger id -> the game's finger id
};

}  // namespace keyhole
