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
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/emscripten/BrowserPictures.h"
#include "engine/render/sdl/RenderDevice.h"
#include "engine/render/sdl/SceneRenderer.h"
#include "engine/render/sdl/SvgTextureCache.h"
#include "engine/ui/Image.h"

// The page's benchmark and tests read when the first frame reached the canvas.
EM_JS(void, keyhole_note_game_built, (), { Module.keyholeMark("game"); });
// How many sound clips the browser is still decoding (keyhole-pre.js).
EM_JS(int, keyhole_sounds_left, (), { return Module.keyholeSoundsLeft || 0; });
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
}

bool WebShell::Open() {
    engine::RenderDeviceOptions video;
    const auto css = BrowserDevice::CanvasCssSize();
    video.width = std::max(1, css.width);
    video.height = std::max(1, css.height);
    video.highDpi = true;  // the canvas at the device's pixel ratio
    video.resizable = true;
    video.allowSoftware = false;
    _game.device = engine::RenderDevice::Create(video);
    if (!_game.device) {
        engine::Log::Error("keyhole: this browser cannot draw the game (no WebGL)");
        return false;
    }
    // No threads in the page: pictures are made between frames by the browser's canvas, and
    // there is no disk to keep them on.
    engine::SvgTextureCacheOptions pictures;
    pictures.workers = 0;
    _game.renderer = std::make_unique<engine::SceneRenderer>(*_game.device, pictures);
    // Sound opens after the first frame, once the browser has decoded the theme (OpenSound):
    // it plays nothing before the player's first touch anyway.
    _game.web = std::make_unique<engine::WebClient>();

    auto& platform = _game.MakeScene().System<engine::Platform>();
    // Every visit draws new numbers (a room's random layout, the shakes, the phrases).
    _game.scene->random().Seed(engine::Random::FreshSeed());
    _store = std::make_unique<BrowserStore>();
    platform.SetPrefs(_store->Open());
    platform.onCaptureScreenshot = [this](const std::string& path) {
        _game.device->CaptureAtPresent(path);
        return true;
    };
    platform.SetKeepScreenAwake(true);
    platform.SetCanQuit(false);  // a page cannot close itself: the menu shows no quit button
    _input = std::make_unique<BrowserDevice>(*_game.scene, *_game.device);

    if (!_game.SetUpGame(AssetRoots{ASSETS_DIR, std::filesystem::path(SOUNDS_DIR), "the page"}))
        return false;
    engine::Log::Info("keyhole: showing " + _game.setup->description);
    NameScenePictures();
    _input->SyncScreen();
    _probe = std::make_unique<PageProbe>(*_game.scene, &platform.prefs());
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
    _game.web->Poll();
    _game.scene->Tick(dt);
    // Pictures drawn transparent while the browser decoded them are drawn again now.
    for (const std::string& path : engine::browser_pictures::TakeDecoded())
        _game.renderer->svgCache().Release(path);
    // Until the first whole frame the page shows "Loading…" while the browser decodes the
    // scene's pictures and what the last frame asked for: drawing meanwhile would only hold the
    // decoding up.
    if (!_firstFrameShown) NameScenePictures();
    const bool drawn = _firstFrameShown || (!engine::browser_pictures::Waiting() &&
                                            engine::browser_pictures::NamedLeft() == 0);
    if (drawn) {
        _game.renderer->Draw(*_game.scene);
        _input->DrawOverlay(_game.renderer->textRenderer());
        _game.device->Present();
    }
    if (drawn && !_firstFrameShown && !engine::browser_pictures::Waiting()) {
        _firstFrameShown = true;
        keyhole_note_first_frame();
    }
    if (_firstFrameShown && !_soundOpened && keyhole_sounds_left() == 0) OpenSound();
    _store->AfterFrame();
    if (_game.scene->System<engine::Platform>().quitRequested()) {
        // Nothing in the page's game asks to quit (its menu has no quit button); should anything
        // ask, the page keeps its last frame and stops.
        _store->AfterFrame();
        emscripten_cancel_main_loop();
    }
}

// Every picture the scene shows now; called until the first frame, so a dialog that opens on one
// of the first ticks is named too.
void WebShell::NameScenePictures() {
    auto name = [](const engine::Component& c, const std::shared_ptr<engine::Sprite>& sprite) {
        if (sprite && !sprite->sourceFile().empty() && c.gameObject()->activeInHierarchy())
            engine::browser_pictures::Name(sprite->sourceFile());
    };
    for (const engine::SpriteRenderer* r : _game.scene->FindObjectsOfType<engine::SpriteRenderer>())
        name(*r, r->sprite);
    for (const engine::Image* image : _game.scene->FindObjectsOfType<engine::Image>())
        name(*image, image->sprite);
}

void WebShell::OpenSound() {
    _soundOpened = true;
    _game.audio = engine::OpenALBackend::Create();
    // Sounds already playing (the menu's theme) go on from where the game's clock has them.
    if (_game.audio) _game.scene->System<engine::AudioSystem>().SetBackend(_game.audio);
}

}  // namespace keyhole
