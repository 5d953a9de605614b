/*
 * Feeds SDL's events and sensor readings to the scene's Input and keeps the cameras at the
 * output's pixel size. Events come in through PumpEvents and HandleEvent, which turn window
 * positions into pixels with y up and SDL finger ids into small ones. UpdateAcceleration is a
 * separate step that takes the elapsed time and chooses between keyboard and sensor, and
 * DrawOverlay is meant to follow the drawing of the frame. Scene and device are borrowed, not
 * owned, so both must outlive this object, whereas the sensor is opened and closed here.
 */
#include "app/DesktopPlatform.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "app/KeyMap.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/sdl/RenderDevice.h"
#include "engine/render/sdl/TextRenderer.h"

namespace keyhole {

using engine::Input;
using engine::KeyCode;
using engine::Vec2;
using engine::Vec3;

DesktopPlatform::DesktopPlatform(engine::Scene& scene, engine::RenderDevice* device)
    : _scene(scene), _device(device) {
    Input& input = scene.System<Input>();
    input.SetMousePresent(true);
    // A first guess: a finger event later turns this on even if no touch device was counted at the
    // start.
    input.SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        // Remembered apart from _sensor, because the subsystem can start on a machine where no
        // accelerometer is found, and the destructor must still shut it down.
        _sensorStarted = true;
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            // The type can be asked by index before opening, so other kinds of sensor are left
            // alone. The first accelerometer that opens is kept; one that fails to open lets the
            // search go on.
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            _sensor = SDL_SensorOpen(i);
            if (_sensor) {
                engine::Log::Info(std::string("input: accelerometer '") +
                                  (SDL_SensorGetName(_sensor) ? SDL_SensorGetName(_sensor) : "?") +
                                  "'");
                break;
            }
        }
    }
    SyncScreen();
}

DesktopPlatform::~DesktopPlatform() {
    // The sensor is closed before the subsystem it belongs to.
    if (_sensor) SDL_SensorClose(_sensor);
    if (_sensorStarted) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

std::string DesktopPlatform::KeyHelp() {
    return "  mouse                the finger: press, drag and release\n"
           "  Left / Right arrows  hold the device tilted left / right (accelerometer x -1 / +1)\n"
           "  Up / Down arrows     hold it tipped back (flat on its back) / forward (face down)\n"
           "  S                    shake the device (while held; a tap gives a short shake)\n"
           "                       (a small overlay shows the tilt or shake while it lasts;\n"
           "                       on a machine with an accelerometer the sensor is used)\n"
           "  Space                save a screenshot to Screenshots/ in the current folder\n"
           "  F11                  fullscreen on or off\n";
}

bool DesktopPlatform::PumpEvents() {
    // The queue is drained even after a quit event, and _closed is not reset, so later calls keep
    // returning false.
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    return !_closed;
}

// With a pixel scale of 2 and an output 1920 pixels high, the window point (100, 200) becomes
// (200, 1520). Without a device the scale is 1 and the height 0, so y comes out negative.
Vec2 DesktopPlatform::ToScreen(float windowX, float windowY) const {
    // Window coordinates have y down; the game's screen has y up from the bottom, in pixels.
    const float scale = _device ? _device->PixelScale() : 1.0f;
    const float height = _device ? static_cast<float>(_device->OutputSize().height) : 0.0f;
    return {windowX * scale, height - windowY * scale};
}

// Looks up the game's id for an SDL finger, giving a new one if `create` is set and -1 if the
// finger is unknown. Ids are reused: with fingers 0 and 1 down, lifting 0 makes the next finger 0
// again while the other stays 1.
int DesktopPlatform::FingerIndex(std::int64_t sdlFinger, bool create) {
    auto it = _fingers.find(sdlFinger);
    if (it != _fingers.end()) return it->second;
    if (!create) return -1;
    int id = 0;  // the smallest free id, as a phone numbers its fingers
    while (std::any_of(_fingers.begin(), _fingers.end(),
                       [id](const auto& f) { return f.second == id; }))
        ++id;
    _fingers.emplace(sdlFinger, id);
    return id;
}

void DesktopPlatform::HandleEvent(const SDL_Event& e) {
    Input& input = _scene.System<Input>();
    switch (e.type) {
        case SDL_QUIT:
            _closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESIZED)
                SyncScreen();
            // Releases that happen while another window has the focus may not arrive here, so held
            // keys, buttons and tilt are let go now. With the finger map emptied, a finger still
            // on the glass is ignored until it goes down again.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.ReleaseAll();
                _tilt.Release();
                _fingers.clear();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // Held keys make SDL repeat the key-down event; one press should count once.
            if (down && e.key.repeat) break;
            if (down && e.key.keysym.sym == SDLK_F11 && _device) {
                _device->SetFullscreen(!_device->IsFullscreen());
                // The switch changes the output size, so cameras and input are updated at once.
                // The key then goes on to the lookup below like the others.
                SyncScreen();
            }
            const KeyCode key = KeyFromSdl(e.key.keysym.sym);
            if (key == KeyCode::None) break;
            if (TiltEmulator::Handles(key) && !_sensor) _tilt.Key(key, down);
            input.Key(key, down);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events report it
            input.MouseMove(
                ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse events out of touches; letting them through would report one
            // tap twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                               : e.button.button == SDL_BUTTON_RIGHT  ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            if (button < 0) break;
            // The position goes first, so that the press or release takes effect where the event
            // happened and not at the last reported motion.
            input.MouseMove(
                ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            input.MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL marks reversed scrolling as flipped; changing the sign gives the same direction
            // on such systems.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.MouseScroll({flip * e.wheel.preciseX, flip * e.wheel.preciseY});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            input.SetTouchSupported(true);
            const engine::PixelSize out{_device ? _device->OutputSize().width : 0,
                                        _device ? _device->OutputSize().height : 0};
            // Finger positions are fractions of the window, y down.
            const Vec2 at{e.tfinger.x * static_cast<float>(out.width),
                          (1.0f - e.tfinger.y) * static_cast<float>(out.height)};
            // A finger gets an id when it goes down. Motion or release of one not in the map, for
            // instance after the focus was lost, yields -1 and is dropped.
            const int id = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                input.TouchBegan(id, at);
            } else if (e.type == SDL_FINGERMOTION) {
                input.TouchMoved(id, at);
            } else {
                input.TouchEnded(id, at);
                // Frees the id for the next finger, after the end of the touch has been reported
                // under it.
                _fingers.erase(e.tfinger.fingerId);
            }
            break;
        }
        default:
            break;
    }
}

void DesktopPlatform::SyncScreen() {
    if (!_device) return;
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(_device->Window());
    // A dpi of 0 stands for unknown: it is what Input gets when the display cannot be found or
    // will not tell. Otherwise 96 dpi at a pixel scale of 2 is passed on as 192.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
    // The drawable is denser than the window on high-density screens; the game counts pixels.
    SyncScreen(dpi * _device->PixelScale());
}

void DesktopPlatform::SyncScreen(float dpi) {
    if (!_device) return;
    const engine::PixelSize out = _device->OutputSize();
    // An output without area is ignored, so the cameras keep their last usable size.
    if (out.width <= 0 || out.height <= 0) return;
    for (engine::Camera* camera : _scene.FindObjectsOfType<engine::Camera>(true))
        if (camera->pixelWidth() != out.width || camera->pixelHeight() != out.height)
            camera->SetPixelSize(out.width, out.height);
    Input& input = _scene.System<Input>();
    // Setting just what differs lets this be called repeatedly without resizing anything when the
    // screen is the same.
    if (input.screenWidth() != out.width || input.screenHeight() != out.height ||
        input.dpi() != dpi)
        input.SetScreen(out.width, out.height, dpi);
}

void DesktopPlatform::UpdateAcceleration(double seconds) {
    Input& input = _scene.System<Input>();
    if (const std::optional<Vec3> tilted = _tilt.Update(seconds)) {
        input.SetAcceleration(*tilted);
        _usedKeyboardTilt = true;
        return;
    }
    if (_sensor) {
        float data[3] = {0, 0, 0};
        if (SDL_SensorGetData(_sensor, data, 3) == 0) {
            // SDL reports the push against gravity (upright: +g on y); the game reads the pull.
            input.SetAcceleration(Vec3{-data[0], -data[1], -data[2]} *
                                  (1.0f / SDL_STANDARD_GRAVITY));
            return;
        }
    }
    if (_usedKeyboardTilt) {  // keys released: back to upright
        input.SetAcceleration({0, -1, 0});
        _usedKeyboardTilt = false;
    }
}

void DesktopPlatform::DrawOverlay(engine::TextRenderer& text) {
    const float alpha = _tilt.overlayAlpha();
    if (!_device || alpha <= 0 || _tilt.overlayText().empty()) return;
    const engine::PixelSize out = _device->OutputSize();
    const float scale = _device->PixelScale();
    // The text follows the pixel scale but does not go below 10 pixels: a scale of 0.5 would give
    // 8 and is raised to 10.
    const engine::TextStyle style{.pixelSize = std::max(10, static_cast<int>(16 * scale)),
                                  .bold = true};
    const engine::PixelSize box = text.Measure(_tilt.overlayText(), style);
    const float pad = 8 * scale;
    const float w = static_cast<float>(box.width) + 2 * pad;
    const float h = static_cast<float>(box.height) + pad;
    // At scale 1 on a 540x960 output, a text of 100x20 gets a box of 116x28 with x = 212 and y =
    // 960 - 28 - 16 = 916. The text is then placed by the centre of that box.
    const float x = (static_cast<float>(out.width) - w) / 2;
    const float y = static_cast<float>(out.height) - h - 16 * scale;
    _device->FillRect(x, y, w, h, {0.05f, 0.04f, 0.03f, 0.7f * alpha});
    text.Draw(_tilt.overlayText(), style, engine::Affine2D::Translation(x + w / 2, y + h / 2),
              {1.0f, 0.86f, 0.55f, alpha}, {0.5f, 0.5f});
}

}  // namespace keyhole
