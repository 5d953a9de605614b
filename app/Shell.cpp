#include "app/Shell.h"

#include <SDL2/SDL.h>
#include <stdlib.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/DesktopPlatform.h"
#include "app/FramePacer.h"
#include "app/GameSetup.h"
#include "app/Monkey.h"
#include "app/Recording.h"
#include "app/RoomWorkbench.h"
#include "app/Settle.h"
#include "app/StoreKillSwitch.h"
#include "engine/assets/MemoryReclaim.h"
#include "engine/audio/openal/OpenALBackend.h"
#include "engine/automation/EngineScriptHost.h"
#include "engine/automation/ScriptCommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/web/WebClient.h"
#include "engine/render/Pictures.h"
#include "engine/render/sdl/PictureDiskCache.h"
#include "engine/render/sdl/PictureWorkers.h"
#include "engine/render/sdl/RenderDevice.h"
#include "engine/render/sdl/SceneRenderer.h"

namespace keyhole {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float FIXED_STEP = 1.0f / 60.0f;

// A script host that also hands web results to the game each frame, and draws its screenshots.
class ShellScriptHost final : public engine::EngineScriptHost {
public:
    ShellScriptHost(engine::Scene& scene, engine::PrefsStore* store, engine::WebClient* web)
        : EngineScriptHost(scene, store), _web(web) {}
    void Step() override {
        if (beforeStep) beforeStep();
        if (_web) _web->Poll();
        EngineScriptHost::Step();
        if (afterStep) afterStep();
    }
    std::function<void()> beforeStep, afterStep;

private:
    engine::WebClient* _web;
};

}  // namespace

Shell::Shell(CommandLine options, Clock::time_point processStart)
    : _options(std::move(options)), _start(processStart) {}

Shell::~Shell() {
    // What reads the scene goes before it; the stack then takes the scene down, device last.
    _loads.reset();
    _recording.reset();
    _workbench.reset();
    _platform.reset();
    if (_scratchStore) {
        std::error_code ec;
        fs::remove_all(*_scratchStore, ec);
    }
}

int Shell::Run() {
    if (!Open()) return 1;
    if (_options.monkey) return RunMonkey();
    if (_options.record) {
        auto& platform = _game.scene->System<engine::Platform>();
        _recording = Recording::Start(*_game.scene, &platform.prefs(), *_options.record);
        if (!_recording) return 2;
    }
    const int status = _options.script     ? RunScript()
                       : _options.headless ? RunHeadless()
                                           : RunWindow();
    if (_recording && !_recording->Finish()) return status == 0 ? 1 : status;
    return status;
}

bool Shell::Open() {
    engine::KeepLargeBuffersOutOfTheHeap();
    if (_options.headless) {
        // No X server and no sound card: draw offscreen through EGL, play nothing.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");

    // The texts and the main scene's templates are read on other threads while the window and
    // its renderer open, which is most of the time before the first frame.
    std::string why;
    _roots = FindAssetRoots(CurrentAssetSearch(nullptr), why);
    if (_roots)
        engine::Log::Info(
            "keyhole: assets from '" + _roots->assets.string() + "' (" + _roots->origin + ")" +
            (_roots->sounds ? ", sounds from '" + _roots->sounds->string() + "'" : std::string()));
    else
        engine::Log::Warning("keyhole: " + why);
    _game.MakeScene();
    if (_options.headless) _game.scene->time().SetFixedStep(FIXED_STEP);
    // A player's game draws new numbers at every start (a room's random layout, the shakes, the
    // congratulation's phrase); headless and recorded runs keep the fixed seed value, so a script
    // or a recording plays the same every time.
    if (!_options.headless && !_options.record)
        _game.scene->random().Seed(engine::Random::FreshSeed());
    std::unique_ptr<GameReadAhead> ahead =
        StartReadingGame(*_game.scene, _roots, _options.testScene);
    // The sound device opens on a thread of its own meanwhile: a sound server can take tens of
    // milliseconds to answer, and nothing is heard before the first frame.
    std::future<std::shared_ptr<engine::OpenALBackend>> audio;
    if (!_options.headless)
        audio = std::async(std::launch::async, [] { return engine::OpenALBackend::Create(); });

    engine::RenderDeviceOptions video;
    video.width = _options.width;
    video.height = _options.height;
    video.fullscreen = _options.fullscreen && !_options.headless;
    video.hidden = _options.headless;
    video.vsync = !_options.headless;
    _dataDir = DataDirectory();
    engine::SvgTextureCacheOptions pictures = PictureOptions();
    std::future<std::vector<std::shared_ptr<engine::PictureJob>>> screenPictures =
        StartScreenPictures(pictures, video);
    _game.device = engine::RenderDevice::Create(video);
    if (screenPictures.valid()) pictures.madeAhead = screenPictures.get();
    if (!_game.device && !_options.headless) {
        std::fprintf(stderr, "keyhole: cannot open a window (see the lines above)\n");
        return false;
    }
    if (!_game.device)
        engine::Log::Warning(
            "keyhole: headless without a renderer: nothing is drawn and "
            "interface text is not measured");
    if (_game.device)
        _game.renderer =
            std::make_unique<engine::SceneRenderer>(*_game.device, std::move(pictures));
    if (audio.valid()) _game.audio = audio.get();
    _game.web = std::make_unique<engine::WebClient>();
    _game.ConnectScene();
    ConnectPlatform();
    _platform = std::make_unique<DesktopPlatform>(*_game.scene, _game.device.get());

    // Trying a room shows no advertising before it (KEYHOLE_ADS=on brings it back).
    if (_options.level) setenv("KEYHOLE_ADS", "off", 0);
    if (!_game.SetUpGame(_roots, _options.testScene, std::move(ahead))) return false;
    if (_options.level) {
        if (!_roots || _game.setup->testScene) {
            std::fprintf(stderr,
                         "keyhole: --level needs the game's assets (see the lines above)\n");
            return false;
        }
        _workbench = std::make_unique<RoomWorkbench>(*_game.scene, _roots->assets, *_options.level,
                                                     _options.watch);
        _workbench->onPictureChanged = [this](const fs::path& file) {
            if (_game.renderer) _game.renderer->svgCache().Release(file.string());
        };
        engine::Log::Info("keyhole: room " + std::to_string(*_options.level) +
                          (_options.watch ? ", watching its files" : ""));
    }
    engine::Log::Info("keyhole: showing " + _game.setup->description);
    _platform->SyncScreen();  // the cameras the game just made
    if (_options.stats) {
        _loads = std::make_unique<LoadStats>(
            *_game.scene, _game.renderer ? &_game.renderer->svgCache() : nullptr);
        // The game's scene: rooms are made under /SceneHolder, named after their template.
        _loads->place = [this]() -> std::string {
            if (const engine::GameObject* holder = _game.scene->Find("/SceneHolder", true))
                for (const engine::Transform* room : holder->transform()->children())
                    if (room->gameObject()->activeSelf() &&
                        room->gameObject()->name.starts_with("Level"))
                        return "Levels/" + room->gameObject()->name;
            const engine::GameObject* menu = _game.scene->Find("/Interface/MainMenu");
            return menu && menu->activeInHierarchy() ? "the menu" : "";
        };
    }
    return true;
}

std::optional<fs::path> Shell::DataDirectory() {
    if (_options.level && !_options.dataDir) {
        // Trying a room must not touch the player's progress: a store of its own, thrown away.
        std::string pattern = (fs::temp_directory_path() / "keyhole-room-XXXXXX").string();
        if (mkdtemp(pattern.data())) return _scratchStore = fs::path(pattern);
        return std::nullopt;
    }
    return engine::ResolveDataDirectory(
        _options.dataDir ? std::optional<std::string_view>(*_options.dataDir) : std::nullopt);
}

engine::SvgTextureCacheOptions Shell::PictureOptions() const {
    engine::SvgTextureCacheOptions options;
    // Rasterised pictures are kept between runs, so a second start rasterises nothing.
    if (_dataDir)
        options.disk = std::make_shared<engine::PictureDiskCache>(*_dataDir / "cache" / "pictures");
    return options;
}

std::future<std::vector<std::shared_ptr<engine::PictureJob>>> Shell::StartScreenPictures(
    engine::SvgTextureCacheOptions& pictures, const engine::RenderDeviceOptions& video) const {
    // A full-screen window takes the display's size, known only once it is open.
    if (!_roots || _options.testScene || video.fullscreen) return {};
    const int threads =
        pictures.workers < 0 ? engine::PictureWorkers::DefaultThreads() : pictures.workers;
    if (threads == 0) return {};  // nothing would make them before the frame anyway
    pictures.startedWorkers = std::make_shared<engine::PictureWorkers>(threads, pictures.disk);
    // The menu's backdrop alone takes longer to rasterise than the rest of the first frame's
    // pictures together, and nothing but the first frame used to ask for it: it is started now,
    // at the size the window will have, and made while the window and its renderer open. Finding
    // it (reading the scene's files and the picture's size) runs beside the window too.
    return std::async(std::launch::async, [roots = *_roots, workers = pictures.startedWorkers,
                                           width = video.width, height = video.height] {
        std::vector<std::shared_ptr<engine::PictureJob>> jobs;
        for (const ScreenPicture& picture : FullScreenPictures(roots, width, height)) {
            std::shared_ptr<engine::PictureJob> job = engine::SvgTextureCache::AheadJob(
                picture.file.string(), picture.pixelWidth, picture.pixelHeight);
            if (!job) continue;
            workers->Post(job, true);
            jobs.push_back(std::move(job));
        }
        return jobs;
    });
}

void Shell::ConnectPlatform() {
    auto& platform = _game.scene->System<engine::Platform>();
    if (_dataDir) {
        platform.SetPrefs(engine::PrefsStore::Open(*_dataDir));
        ArmStoreKillSwitch(platform.prefs());
    } else
        engine::Log::Warning("keyhole: no data folder; progress is kept for this run only");
    if (_scratchStore)
        RoomWorkbench::PrepareScratchStore(platform.prefs(), *_options.level, _options.language);
    platform.onCaptureScreenshot = [this](const std::string& path) {
        if (!_game.device) return false;
        std::error_code ec;
        const fs::path parent = fs::path(path).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);
        _game.device->CaptureAtPresent(path);
        _capturePending = true;  // a headless run draws that frame for it
        return true;
    };
    platform.onKeepScreenAwake = [](bool on) {
        if (on)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    };
    platform.SetKeepScreenAwake(true);
}

void Shell::NoteFirstFrame() {
    if (_stats.firstFrame()) return;
    _stats.SetFirstFrame(Milliseconds(Clock::now() - _start));
    // Said the moment the frame is presented, before anything after it: a headless run on the
    // fixed step makes and uploads the rest of the pictures in the next line.
    if (_options.stats) {
        std::printf("keyhole: first frame on screen %.1f ms after start\n", *_stats.firstFrame());
        std::fflush(stdout);
    }
    if (_game.renderer) {
        // A picture made ahead at a size the frame did not ask for was work thrown away: said,
        // so a change to the menu's layout that defeats making it ahead does not go unnoticed.
        const engine::SvgTextureCache& cache = _game.renderer->svgCache();
        const std::vector<std::string> unasked = cache.AheadNotAsked();
        std::string keys;
        for (const std::string& key : unasked) keys += (keys.empty() ? "" : ", ") + key;
        if (!unasked.empty())
            engine::Log::Warning("keyhole: made ahead but not drawn by the first frame: " + keys);
        if (_options.stats && cache.counters().madeAhead > 0) {
            std::printf("keyhole: %llu of %llu pictures made ahead were drawn by the first frame\n",
                        static_cast<unsigned long long>(cache.counters().madeAheadUsed),
                        static_cast<unsigned long long>(cache.counters().madeAhead));
            std::fflush(stdout);
        }
    }
    // Only what the first frame showed was made before it; the rest (dialogs, lists, covers)
    // follows on the workers.
    _game.scene->System<engine::Pictures>().PrepareScene("start-up");
}

void Shell::DrawFrame() {
    if (!_game.renderer) return;
    const Clock::time_point t0 = Clock::now();
    _game.renderer->Draw(*_game.scene);
    _platform->DrawOverlay(_game.renderer->textRenderer());
    _stats.AddRender(Milliseconds(Clock::now() - t0));
    _game.device->Present();
    NoteFirstFrame();
}

bool Shell::WriteScreenshot(const std::string& path) {
    if (!_game.renderer) {
        std::fprintf(stderr, "keyhole: no renderer, so no screenshot '%s'\n", path.c_str());
        return false;
    }
    std::error_code ec;
    if (const fs::path parent = fs::path(path).parent_path(); !parent.empty())
        fs::create_directories(parent, ec);
    _game.renderer->Draw(*_game.scene);
    _platform->DrawOverlay(_game.renderer->textRenderer());
    const bool ok = _game.device->SavePng(path);
    _game.device->Present();
    NoteFirstFrame();
    if (ok) std::printf("keyhole: wrote %s\n", path.c_str());
    return ok;
}

int Shell::RunWindow() {
    auto& platform = _game.scene->System<engine::Platform>();
    FramePacer pacer(platform.targetFrameRate());
    Clock::time_point last = Clock::now();
    while (!platform.quitRequested()) {
        const Clock::time_point frameStart = Clock::now();
        if (!_platform->PumpEvents()) break;
        _platform->SyncScreen();
        const float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        _platform->UpdateAcceleration(dt);
        _game.web->Poll();
        const Clock::time_point t0 = Clock::now();
        _game.scene->Tick(dt);
        _stats.AddUpdate(Milliseconds(Clock::now() - t0));
        if (_recording) _recording->AfterFrame();
        if (_workbench) _workbench->AfterFrame();
        DrawFrame();
        ++_frames;
        if (_options.frames && _frames >= *_options.frames) break;
        if (pacer.rate() != platform.targetFrameRate()) pacer.SetRate(platform.targetFrameRate());
        pacer.Wait();
        _stats.AddFrame(Milliseconds(Clock::now() - frameStart));
        if (_loads) _loads->AfterFrame(_stats.LastFrame());
    }
    if (_options.screenshot && !WriteScreenshot(*_options.screenshot)) return 1;
    if (_options.stats) std::fputs((_stats.Report() + _loads->Report()).c_str(), stdout);
    return 0;
}

int Shell::RunHeadless() {
    // Until the start has settled (or for --frames), on the fixed step; drawn only at the end
    // unless the frame times are wanted.
    bool settled = false;
    SettleWatch watch;
    auto& platform = _game.scene->System<engine::Platform>();
    while (!platform.quitRequested()) {
        const Clock::time_point frameStart = Clock::now();
        _game.web->Poll();
        _game.scene->Tick(FIXED_STEP);
        _stats.AddUpdate(Milliseconds(Clock::now() - frameStart));
        ++_frames;
        AfterFrame();
        if (_options.stats || _capturePending) DrawFrame();
        _capturePending = false;
        _stats.AddFrame(Milliseconds(Clock::now() - frameStart));
        if (_loads) _loads->AfterFrame(_stats.LastFrame());
        const bool roomReady = !_workbench || _workbench->RoomReady();
        if (_options.frames) {
            if (_frames >= *_options.frames) break;
        } else if (_options.watch && !_options.screenshot) {
            continue;  // a headless workbench runs until it is stopped
        } else if (watch.AfterFrame(*_game.scene) && roomReady) {
            settled = true;
            break;
        } else if (_frames * FIXED_STEP > 15) {
            engine::Log::Warning("keyhole: the start did not settle within 15 s of game time");
            break;
        }
    }
    int status = 0;
    if (_options.screenshot && !WriteScreenshot(*_options.screenshot)) status = 1;
    if (!_options.screenshot && !_options.stats)
        std::printf("keyhole: ran %ld frames headless (%s)\n", _frames,
                    settled ? "the start settled" : "stopped");
    if (_options.stats) std::fputs((_stats.Report() + _loads->Report()).c_str(), stdout);
    return status;
}

int Shell::RunMonkey() {
    auto& platform = _game.scene->System<engine::Platform>();
    ShellScriptHost host(*_game.scene, &platform.prefs(), _game.web.get());
    // The monkey finds the rate and link buttons too: no browser opens behind a test run.
    platform.onOpenUrl = [](const std::string& url) {
        engine::Log::Info("keyhole: monkey: not opening " + url);
        return true;
    };
    if (_workbench && !WaitForRoom()) {
        std::fprintf(stderr, "keyhole: room %d did not start within 15 s%s%s\n", *_options.level,
                     _workbench->error().empty() ? "" : ": ", _workbench->error().c_str());
        return 1;
    }
    Monkey monkey(*_options.monkey);
    const MonkeyReport report =
        monkey.Play(host, _options.monkeySeconds, [&platform] { return platform.quitRequested(); });
    std::printf(
        "keyhole: monkey %llu: %ld actions (%ld found nothing to touch) in %.1f s of game "
        "time%s\n",
        static_cast<unsigned long long>(*_options.monkey), report.actions, report.refused,
        report.seconds, report.quit ? ", until the game quit" : "");
    return 0;
}

int Shell::RunScript() {
    auto& platform = _game.scene->System<engine::Platform>();
    ShellScriptHost host(*_game.scene, &platform.prefs(), _game.web.get());
    host.SetScreenshotHook([this](const std::string& path) -> engine::ScriptScreenshotResult {
        if (!_game.renderer) return {false, "no renderer in this run"};
        std::error_code ec;
        if (const fs::path parent = fs::path(path).parent_path(); !parent.empty())
            fs::create_directories(parent, ec);
        _game.renderer->Draw(*_game.scene);
        const bool ok = _game.device->SavePng(path);
        _game.device->Present();
        return {ok, ok ? std::string() : "cannot write '" + path + "'"};
    });
    Clock::time_point frameStart;
    host.beforeStep = [&frameStart] { frameStart = Clock::now(); };
    host.afterStep = [this, &frameStart] {
        _stats.AddUpdate(Milliseconds(Clock::now() - frameStart));
        if (_recording) _recording->AfterFrame();
        AfterFrame();
        // The game asked for a screenshot (its screenshot key): draw the frame it wants. With
        // --stats every frame is drawn and timed.
        if (_capturePending || _options.stats) DrawFrame();
        _capturePending = false;
        ++_frames;
        _stats.AddFrame(Milliseconds(Clock::now() - frameStart));
        if (_loads) _loads->AfterFrame(_stats.LastFrame());
    };
    if (_workbench && !WaitForRoom()) {
        std::fprintf(stderr, "keyhole: room %d did not start within 15 s%s%s\n", *_options.level,
                     _workbench->error().empty() ? "" : ": ", _workbench->error().c_str());
        return 1;
    }
    const int status = engine::RunScript(*_options.script, host);
    if (_options.stats) std::fputs((_stats.Report() + _loads->Report()).c_str(), stdout);
    return status;
}

void Shell::AfterFrame() {
    if (!_workbench) return;
    _workbench->AfterFrame();
    if (_options.headless && _options.watch) {
        const Clock::time_point now = Clock::now();
        _nextPacedFrame = std::max(_nextPacedFrame, now - std::chrono::milliseconds(100)) +
                          std::chrono::microseconds(16667);
        std::this_thread::sleep_until(_nextPacedFrame);
    }
}

bool Shell::WaitForRoom() {
    for (long frame = 0; frame < static_cast<long>(15 / FIXED_STEP); ++frame) {
        if (frame > 0 && _workbench->RoomReady()) return true;
        _game.web->Poll();
        _game.scene->Tick(FIXED_STEP);
        AfterFrame();
    }
    return _workbench->RoomReady();
}

}  // namespace keyhole
