#include "app/web/WebShell.h"

#include <emscripten.h>

#include <SDL2/SDL.h>

#include <algorithm>

#include "app/GameSetup.h"
#include "app/web/BrowserDevice.h"
#include "app/web/BrowserStore.h"
#include "app/web/PageProbe.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenALBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/web/WebClient.h"
#include "engine/render/emscripten/BrowserPictures.h"
#include "engine/render/sdl/RenderDevice.h"
#include "engine/render/sdl/SceneRenderer.h"
#include "engine/render/sdl/SvgTextureCache.h"

// The page's benchmark and tests read when the first frame reached the canvas.
EM_JS(void, keyhole_note_game_built, (), { Module.keyholeMark("game"); });
// The first frame with every picture it shows: the others now decode in the background.
EM_JS(void, keyhole_note_first_frame, (), {
    Module.keyholeSvg.startBackground();
    Module.keyholeMark("firstFrame");
    Module.keyholeFirstFrameMs = performance.now();
    if (Module.onKeyholeFirstFrame) Module.onKeyholeFirstFrame(Module.keyholeFirstFrameMs);
});

namespace keyhole {

namespace {

// Where the page's data puts things (see app/web/CMakeLists.txt).
constexpr const char* ASSETS_DIR = "/assets";
constexpr const char* SOUNDS_DIR = "/sounds";
// A frame after a long pause (a hidden tab) counts as this long, so nothing jumps.
constexpr float MAX_FRAME_SECONDS = 0.1f;

}  // namespace

WebShell::WebShell() = default;

WebShell::~WebShell() {
    _probe.reset();
    _input.reset();
    if (_renderer && _scene) _renderer->Detach(*_scene);
    _scene.reset();
    _setup.reset();
    _store.reset();
    _web.reset();
    _audio.reset();
    _renderer.reset();
    _device.reset();
}

bool WebShell::Open() {
    engine::RenderDeviceOptions video;
    const auto css = BrowserDevice::CanvasCssSize();
    video.width = std::max(1, css.width);
    video.height = std::max(1, css.height);
    video.highDpi = true;  // the canvas at the device's pixel ratio
    video.resizable = true;
    video.allowSoftware = false;
    _device = engine::RenderDevice::Create(video);
    if (!_device) {
        engine::Log::Error("keyhole: this browser cannot draw the game (no WebGL)");
        return false;
    }
    // No threads in the page: pictures are made between frames by the browser's canvas, and
    // there is no disk to keep them on.
    engine::SvgTextureCacheOptions pictures;
    pictures.workers = 0;
    _renderer = std::make_unique<engine::SceneRenderer>(*_device, pictures);
    _audio = engine::OpenALBackend::Create();
    _web = std::make_unique<engine::WebClient>();

    _scene = std::make_unique<engine::Scene>();
    auto& platform = _scene->System<engine::Platform>();
    _store = std::make_unique<BrowserStore>();
    platform.SetPrefs(_store->Open());
    platform.SetWeb(_web.get());
    platform.onCaptureScreenshot = [this](const std::string& path) {
        _device->CaptureAtPresent(path);
        return true;
    };
    platform.SetKeepScreenAwake(true);
    _renderer->Attach(*_scene);
    _input = std::make_unique<BrowserDevice>(*_scene, *_device);
    if (_audio) _scene->System<engine::AudioSystem>().SetBackend(_audio);

    _setup = std::make_unique<GameSetup>(
        SetUpGame(*_scene, AssetRoots{ASSETS_DIR, std::filesystem::path(SOUNDS_DIR), "the page"}));
    if (!_setup->ok) return false;
    engine::Log::Info("keyhole: showing " + _setup->description);
    _input->SyncScreen();
    _probe = std::make_unique<PageProbe>(*_scene, &platform.prefs());
    PageProbe::current = _probe.get();
    _lastFrame = emscripten_get_now();
    keyhole_note_game_built();
    return true;
}

void WebShell::Frame() {
    const double now = emscripten_get_now();
    const float dt = std::min(MAX_FRAME_SECONDS, static_cast<float>((now - _lastFrame) / 1000.0));
    _lastFrame = now;
    _input->PumpEvents();
    _input->SyncScreen();
    _input->UpdateAcceleration(dt);
    _web->Poll();
    _scene->Tick(dt);
    // Pictures drawn transparent while the browser decoded them are drawn again now.
    for (const std::string& path : engine::browser_pictures::TakeDecoded())
        _renderer->svgCache().Release(path);
    // Until the first whole frame the page shows "Loading…" while the browser decodes what the
    // last frame asked for: drawing meanwhile would only hold the decoding up.
    const bool drawn = _firstFrameShown || !engine::browser_pictures::Waiting();
    if (drawn) {
        _renderer->Draw(*_scene);
        _input->DrawOverlay(_renderer->textRenderer());
        _device->Present();
    }
    if (drawn && !_firstFrameShown && !engine::browser_pictures::Waiting()) {
        _firstFrameShown = true;
        keyhole_note_first_frame();
    }
    _store->AfterFrame();
    if (_scene->System<engine::Platform>().quitRequested()) {
        // A page cannot close itself; the game's quit leaves its last frame and stops.
        _store->AfterFrame();
        emscripten_cancel_main_loop();
    }
}

}  // namespace keyhole
