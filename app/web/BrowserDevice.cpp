#include "app/web/BrowserDevice.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "app/DesktopPlatform.h"
#include "app/KeyMap.h"
#include "app/TiltEmulator.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/sdl/RenderDevice.h"

// The latest device motion, pulled by gravity, in units of g (x right, y up, z out of the
// screen): 1 and the three values when the page heard one lately, else 0.
EM_JS(int, keyhole_device_motion, (float* out), {
    const m = Module.keyholeMotion;
    if (!m || performance.now() - m.time > 1000) return 0;
    HEAPF32[out >> 2] = m.x;
    HEAPF32[(out >> 2) + 1] = m.y;
    HEAPF32[(out >> 2) + 2] = m.z;
    return 1;
});

EM_JS(int, keyhole_has_touch, (), { return navigator.maxTouchPoints > 0 ? 1 : 0; });

namespace keyhole {

namespace {

constexpr const char* CANVAS = "#canvas";
// Density of one CSS pixel: browsers lay out phones at about 160 of them to the inch and
// desktops at about 96.
constexpr float PHONE_CSS_DPI = 160.0f;
constexpr float DESKTOP_CSS_DPI = 96.0f;

}  // namespace

BrowserDevice::BrowserDevice(engine::Scene& scene, engine::RenderDevice& device)
    : _desktop(std::make_unique<DesktopPlatform>(scene, &device)) {
    if (keyhole_has_touch()) scene.System<engine::Input>().SetTouchSupported(true);
}

BrowserDevice::~BrowserDevice() = default;

engine::PixelSize BrowserDevice::CanvasCssSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(CANVAS, &w, &h);
    return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

void BrowserDevice::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
            const engine::KeyCode key = KeyFromSdl(event.key.keysym.sym);
            if (TiltEmulator::Handles(key) && !event.key.repeat)
                _tiltKeysHeld = std::max(0, _tiltKeysHeld + (event.type == SDL_KEYDOWN ? 1 : -1));
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            _tiltKeysHeld = 0;
        _desktop->HandleEvent(event);
    }
}

void BrowserDevice::SyncScreen() {
    SDL_Window* window = _desktop->device()->Window();
    const engine::PixelSize css = CanvasCssSize();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (css.width > 0 && css.height > 0 && (css.width != w || css.height != h))
        SDL_SetWindowSize(window, css.width, css.height);
    // SDL knows no density for a page; the pixel ratio tells it.
    _desktop->SyncScreen((keyhole_has_touch() ? PHONE_CSS_DPI : DESKTOP_CSS_DPI) *
                         static_cast<float>(emscripten_get_device_pixel_ratio()));
}

void BrowserDevice::UpdateAcceleration(double seconds) {
    float motion[3] = {0, 0, 0};
    if (_tiltKeysHeld == 0 && keyhole_device_motion(motion)) {
        _desktop->tilt().Update(seconds);  // keeps the keyboard's overlay fading
        _desktop->scene().System<engine::Input>().SetAcceleration(
            {motion[0], motion[1], motion[2]});
        _usedMotion = true;
        return;
    }
    if (_usedMotion) {  // the device went quiet: back to upright, as the keys leave it
        _desktop->scene().System<engine::Input>().SetAcceleration({0, -1, 0});
        _usedMotion = false;
    }
    _desktop->UpdateAcceleration(seconds);
}

void BrowserDevice::DrawOverlay(engine::TextRenderer& text) {
    _desktop->DrawOverlay(text);
}

}  // namespace keyhole
