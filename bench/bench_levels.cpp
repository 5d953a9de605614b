// Level switches and memory as a player meets them: the game's main scene played in this
// process on the wall clock (loads finish when they finish, every frame drawn at 540 x 960
// offscreen), going menu -> room and room -> room for every room under assets/Levels, three
// times over (the first pass with an empty picture cache). For each switch the worst frame
// from the cover fading in to its having faded out, next to the room's steady frame after it;
// resident memory after each room, next to the floor: the same process with only the SDL+GL
// window open and one frame drawn.
//
//   bench_levels --benchmark_counters_tabular=true
//   KEYHOLE_BENCH_PASSES=1 KEYHOLE_BENCH_ROOMS=4 bench_levels   (a shorter run)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/AssetRoots.h"
#include "app/DesktopPlatform.h"
#include "app/GameSetup.h"
#include "engine/assets/MemoryReclaim.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/sdl/PictureDiskCache.h"
#include "engine/render/sdl/RenderDevice.h"
#include "engine/render/sdl/SceneRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Core/GameManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long total = 0, resident = 0;
    statm >> total >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Rooms as they are on disk: Levels/Level001.json or a folder Levels/Level001/.
std::vector<int> DiscoverRooms(const fs::path& assets) {
    std::vector<int> rooms;
    const std::regex name(R"(Level(\d{3})(\.json)?)");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(assets / "Levels", ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) rooms.push_back(std::stoi(m[1]));
    }
    std::sort(rooms.begin(), rooms.end());
    rooms.erase(std::unique(rooms.begin(), rooms.end()), rooms.end());
    return rooms;
}

struct Stats {
    double min = 0, median = 0, max = 0;
};
Stats Of(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

class World {
public:
    World(engine::RenderDevice& device, const fs::path& data) : _device(device) {
        engine::SvgTextureCacheOptions pictures;
        pictures.disk = std::make_shared<engine::PictureDiskCache>(data / "cache" / "pictures");
        _renderer = std::make_unique<engine::SceneRenderer>(device, pictures);
        _scene = std::make_unique<engine::Scene>();
        _scene->System<engine::Platform>().SetPrefs(engine::PrefsStore::Open(data));
        _renderer->Attach(*_scene);
        _platform = std::make_unique<keyhole::DesktopPlatform>(*_scene, &device);
        std::string why;
        _roots = keyhole::FindAssetRoots(keyhole::CurrentAssetSearch(nullptr), why);
        _setup = std::make_unique<keyhole::GameSetup>(keyhole::SetUpGame(*_scene, _roots));
        _platform->SyncScreen();
        _last = Clock::now();
    }
    ~World() {
        _platform.reset();
        _renderer->Detach(*_scene);
        _scene.reset();
    }

    bool ok() const { return _roots && _setup->ok && GameManager::Instance(); }
    const fs::path& assets() const { return _roots->assets; }

    // One frame on the wall clock, drawn and presented; its length in ms (and its parts in
    // lastParts).
    double Frame() {
        const Clock::time_point start = Clock::now();
        const float dt = std::chrono::duration<float>(start - _last).count();
        _last = start;
        _scene->Tick(std::min(dt, 0.1f));
        const Clock::time_point ticked = Clock::now();
        _renderer->Draw(*_scene);
        const Clock::time_point drawn = Clock::now();
        _device.Present();
        const Clock::time_point end = Clock::now();
        lastParts = {Ms(ticked - start), Ms(drawn - ticked),         Ms(end - drawn),
                     CoverAlpha(),       _renderer->stats().sprites, _renderer->stats().interface};
        return Ms(end - start);
    }
    struct Parts {
        double tick = 0, draw = 0, present = 0;
        float cover = 0;  // the cover between levels: 1 opaque
        int sprites = 0, interface = 0;
    };
    float CoverAlpha() const {
        const engine::GameObject* cover = _scene->Find("/Interface/BetweenLevels", true);
        const auto* group = cover ? cover->GetComponent<engine::CanvasGroup>() : nullptr;
        return group ? group->alpha : 0;
    }
    Parts lastParts, worstParts;
    // Frames for `seconds` of wall clock; the worst.
    double Run(double seconds) {
        double worst = 0;
        const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(seconds));
        while (Clock::now() < end) worst = std::max(worst, Frame());
        return worst;
    }
    // Loads room `id` from wherever the game is, until its cover has faded out; the worst frame.
    double Switch(int id) {
        GameManager* game = GameManager::Instance();
        game->lastPlayedLevel = -1;
        game->LoadLevel(id);
        double worst = 0;
        const Clock::time_point limit = Clock::now() + std::chrono::seconds(20);
        while (game->lastPlayedLevel != id && Clock::now() < limit) {
            const double ms = Frame();
            if (ms > worst) worstParts = lastParts;
            worst = std::max(worst, ms);
        }
        return game->lastPlayedLevel == id ? worst : -1;
    }
    // The median of a second of the room's own frames.
    double Steady() {
        std::vector<double> frames;
        const Clock::time_point end = Clock::now() + std::chrono::seconds(1);
        while (Clock::now() < end) frames.push_back(Frame());
        return Of(frames).median;
    }
    void BackToMenu() {
        GameManager::Instance()->ShowMainMenu();
        Run(1.2);
    }
    std::size_t TextureBytes() const { return _renderer->svgCache().Bytes(); }

private:
    engine::RenderDevice& _device;
    std::unique_ptr<engine::SceneRenderer> _renderer;
    std::unique_ptr<engine::Scene> _scene;
    std::unique_ptr<keyhole::DesktopPlatform> _platform;
    std::optional<keyhole::AssetRoots> _roots;
    std::unique_ptr<keyhole::GameSetup> _setup;
    Clock::time_point _last;
};

void BM_LevelSwitches(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine::KeepLargeBuffersOutOfTheHeap();  // as the program does
    engine::RenderDeviceOptions options;
    options.hidden = true;
    options.width = 540;
    options.height = 960;
    auto device = engine::RenderDevice::Create(options);
    if (!device) return state.SkipWithError("no render device");
    device->BeginFrame(engine::RenderColor(0, 0, 0));
    device->Present();
    const double floorMb = ResidentMb();  // the SDL+GL window and one frame

    const fs::path data =
        fs::temp_directory_path() / ("keyhole-bench-levels-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    // KEYHOLE_BENCH_PASSES and KEYHOLE_BENCH_ROOMS (the first N rooms) make a shorter run.
    const char* passes = std::getenv("KEYHOLE_BENCH_PASSES");
    const int PASSES = passes ? std::max(1, std::atoi(passes)) : 3;
    const char* roomLimit = std::getenv("KEYHOLE_BENCH_ROOMS");
    std::map<std::string, std::vector<double>> worst, steady, rss;
    std::vector<int> rooms;
    std::map<std::string, World::Parts> worstParts;  // of the worst frame of each switch
    double peakMb = 0;
    for (auto _ : state) {
        World world(*device, data);
        auto note = [&](const std::string& name, double ms) {
            std::vector<double>& values = worst[name];
            if (values.empty() || ms > *std::max_element(values.begin(), values.end()))
                worstParts[name] = world.worstParts;
            values.push_back(ms);
        };
        if (!world.ok()) return state.SkipWithError("the main scene did not start");
        rooms = DiscoverRooms(world.assets());
        if (roomLimit && std::atoi(roomLimit) > 0)
            rooms.resize(std::min(rooms.size(), static_cast<std::size_t>(std::atoi(roomLimit))));
        world.Run(1.5);  // the menu settles
        for (int pass = 0; pass < PASSES; ++pass) {
            int previous = 0;
            for (int id : rooms) {  // room -> room, the first from the menu
                const double w = world.Switch(id);
                if (w < 0) return state.SkipWithError("a room did not finish loading");
                note(previous ? "room -> " + std::to_string(id) : "menu -> " + std::to_string(id),
                     w);
                steady[std::to_string(id)].push_back(world.Steady());
                const double mb = ResidentMb();
                rss[std::to_string(id)].push_back(mb);
                peakMb = std::max(peakMb, mb);
                previous = id;
            }
            world.BackToMenu();
            for (int id : rooms) {                  // menu -> each room
                if (id == rooms.front()) continue;  // already measured above
                note("menu -> " + std::to_string(id), world.Switch(id));
                world.Run(0.3);
                world.BackToMenu();
            }
        }
        state.counters["texture_MB"] = static_cast<double>(world.TextureBytes()) / 1048576.0;
    }
    fs::remove_all(data);

    std::printf(
        "\nLevel switches: worst frame (ms) over %d passes, min / median / max; steady "
        "frame of the room after it (median of 1 s)\n",
        PASSES);
    double worstOfAll = 0;
    for (const auto& [name, values] : worst) {
        const Stats s = Of(values);
        worstOfAll = std::max(worstOfAll, s.max);
        const std::string room = name.substr(name.rfind(' ') + 1);
        const Stats st = Of(steady[room]);
        const World::Parts& p = worstParts[name];
        std::printf(
            "  %-14s %7.2f / %7.2f / %7.2f   steady %5.2f / %5.2f / %5.2f   worst: tick %6.2f "
            "draw %6.2f present %6.2f cover %.2f sprites %d interface %d\n",
            name.c_str(), s.min, s.median, s.max, st.min, st.median, st.max, p.tick, p.draw,
            p.present, p.cover, p.sprites, p.interface);
    }
    std::printf(
        "Resident memory (MB) after each room, passes 1..%d; floor (SDL+GL window, one "
        "frame) %.1f\n",
        PASSES, floorMb);
    for (const auto& [room, values] : rss) {
        std::printf("  room %-4s", room.c_str());
        for (double v : values) std::printf(" %7.1f", v);
        std::printf("   (x%.2f of the floor at most)\n",
                    *std::max_element(values.begin(), values.end()) / floorMb);
    }
    state.counters["rooms"] = static_cast<double>(rooms.size());
    state.counters["worst_switch_ms"] = worstOfAll;
    state.counters["floor_rss_MB"] = floorMb;
    state.counters["peak_rss_MB"] = peakMb;
    state.counters["peak_over_floor"] = peakMb / floorMb;
}
BENCHMARK(BM_LevelSwitches)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
