// Level switches and memory as a player meets them: the game's main scene played in this
// process on the wall clock (loads finish when they finish, every frame drawn at 540 x 960
// offscreen), going menu -> room and room -> room for every room under assets/Levels, three
// times over (the first pass with an empty picture cache; the privacy question of a first start
// stays unanswered, as answering it starts the interstitial ads, which wait for a tap). For each
// switch the worst frame from the cover fading in to its having faded out, next to the room's
// steady frame after it; resident memory after each room, next to the floor: the same process with
// only the SDL+GL window open and one frame drawn (and, to tell the driver's share, that window
// after drawing one picture), with where it goes. Each worst frame is split into its tick, draw and
// present (the present waits for the GL driver to finish the frame before), and into the CPU time
// the engine's own thread spent on tick and draw next to the whole process's (the driver's
// rasteriser threads and the picture workers too), so what is ours shows apart from what is the
// driver filling pixels.
//
//   bench_levels --benchmark_counters_tabular=true
//   KEYHOLE_BENCH_PASSES=1 KEYHOLE_BENCH_ROOMS=4 bench_levels   (a shorter run)
//   KEYHOLE_BENCH_MAPPINGS=1: the mappings that grew most; KEYHOLE_BENCH_TEXTURE_MB=8: a
//   tighter texture budget, to watch hidden pictures leave and come back
#include <benchmark/benchmark.h>
#include <time.h>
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
#include "engine/assets/LoadTimings.h"
#include "engine/assets/MemoryReclaim.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Pictures.h"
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

// Resident memory split as the kernel counts it: anonymous pages (heaps, textures, stacks) and
// pages of mapped files (the program and its libraries' code).
struct Resident {
    double anon = 0, file = 0;
};
Resident ResidentParts() {
    std::ifstream status("/proc/self/status");
    Resident r;
    std::string key;
    double kb = 0;
    while (status >> key) {
        if (key == "RssAnon:" && status >> kb) r.anon = kb / 1024.0;
        if (key == "RssFile:" && status >> kb) r.file = kb / 1024.0;
    }
    return r;
}

// Resident kB by mapped file ("[anon]" for the rest), from /proc/self/smaps.
std::map<std::string, long> ResidentByMapping() {
    std::ifstream smaps("/proc/self/smaps");
    std::map<std::string, long> kb;
    std::string line, name;
    const std::regex header(R"(^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$)");
    while (std::getline(smaps, line)) {
        std::smatch m;
        if (std::regex_match(line, m, header)) {
            name = m[1].str().empty() ? "[anon]" : m[1].str();
        } else if (line.rfind("Rss:", 0) == 0) {
            kb[name] += std::atol(line.c_str() + 4);
        }
    }
    return kb;
}

// The mappings whose resident size grew most from `before` to now.
void PrintGrowthByMapping(const std::map<std::string, long>& before) {
    std::vector<std::pair<long, std::string>> growth;
    for (const auto& [name, kb] : ResidentByMapping()) {
        auto it = before.find(name);
        growth.emplace_back(kb - (it == before.end() ? 0 : it->second), name);
    }
    std::sort(growth.rbegin(), growth.rend());
    std::printf("Growth over the floor by mapping (MB):\n");
    for (std::size_t i = 0; i < growth.size() && i < 16; ++i)
        std::printf("  %7.1f %s\n", static_cast<double>(growth[i].first) / 1024.0,
                    growth[i].second.c_str());
}

// CPU time of this thread or of the whole process, in ms.
double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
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
        // KEYHOLE_BENCH_TEXTURE_MB: a tighter texture budget, to watch pictures leave and return.
        if (const char* budget = std::getenv("KEYHOLE_BENCH_TEXTURE_MB");
            budget && std::atoi(budget) > 0)
            pictures.maxBytes = static_cast<std::size_t>(std::atoi(budget)) << 20;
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
        _scene->System<engine::LoadTimings>().listener = [this](const engine::LoadTiming& t) {
            if (t.kind == engine::LoadTiming::Kind::Instantiate)
                instantiateMs = std::max(instantiateMs, t.milliseconds);
        };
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
        const double processStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const double threadStart = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        const Clock::time_point start = Clock::now();
        const float dt = std::chrono::duration<float>(start - _last).count();
        _last = start;
        _scene->Tick(std::min(dt, 0.1f));
        const Clock::time_point ticked = Clock::now();
        _renderer->Draw(*_scene);
        const Clock::time_point drawn = Clock::now();
        const double engineCpu = CpuMs(CLOCK_THREAD_CPUTIME_ID) - threadStart;
        _device.Present();
        const Clock::time_point end = Clock::now();
        // As the program does: only what the first frame shows is made before it, the rest
        // (covers, dialogs, the inventory) follows on the picture workers.
        if (!_started) _scene->System<engine::Pictures>().PrepareScene("start-up");
        _started = true;
        lastParts = {Ms(ticked - start),
                     Ms(drawn - ticked),
                     Ms(end - drawn),
                     engineCpu,
                     CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart,
                     CoverAlpha(),
                     _renderer->stats().sprites,
                     _renderer->stats().interface};
        return Ms(end - start);
    }
    struct Parts {
        double tick = 0, draw = 0, present = 0;  // wall clock, ms
        double engineCpu = 0;                    // this thread's CPU in tick and draw
        double processCpu = 0;                   // every thread's CPU in the whole frame
        float cover = 0;                         // the cover between levels: 1 opaque
        int sprites = 0, interface = 0;
    };
    // The longest building of objects since the last switch began.
    double instantiateMs = 0;
    engine::CanvasGroup* Cover() const {
        engine::GameObject* cover = _scene->Find("/Interface/BetweenLevels", true);
        return cover ? cover->GetComponent<engine::CanvasGroup>() : nullptr;
    }
    float CoverAlpha() const {
        const engine::CanvasGroup* group = Cover();
        return group ? group->alpha : 0;
    }
    Parts lastParts, worstParts;
    double worstEngineCpu = 0;  // of all the frames of the last switch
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
        instantiateMs = 0;
        worstEngineCpu = 0;
        game->LoadLevel(id);
        double worst = 0;
        const Clock::time_point limit = Clock::now() + std::chrono::seconds(20);
        while (game->lastPlayedLevel != id && Clock::now() < limit) {
            const double ms = Frame();
            if (ms > worst) worstParts = lastParts;
            worst = std::max(worst, ms);
            worstEngineCpu = std::max(worstEngineCpu, lastParts.engineCpu);
        }
        return game->lastPlayedLevel == id ? worst : -1;
    }
    // The medians of a second of the room's own frames: wall clock, and the whole process's
    // CPU time a frame (mostly the driver filling pixels on its threads); then the wall clock of
    // the room under the cover held at half opacity for half a second, which is what every
    // frame of the cover's fade must draw at least.
    struct SteadyFrames {
        double wall = 0, cpu = 0, underCover = 0;
    };
    SteadyFrames Steady() {
        std::vector<double> frames, cpu, covered;
        auto run = [this](double seconds, auto&& each) {
            const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(seconds));
            while (Clock::now() < end) each(Frame());
        };
        run(1.0, [&](double ms) {
            frames.push_back(ms);
            cpu.push_back(lastParts.processCpu);
        });
        if (engine::CanvasGroup* cover = Cover()) {
            cover->alpha = 0.5f;
            run(0.5, [&](double ms) { covered.push_back(ms); });
            cover->alpha = 0;
        }
        return {Of(frames).median, Of(cpu).median, Of(covered).median};
    }
    void BackToMenu() {
        GameManager::Instance()->ShowMainMenu();
        Run(1.2);
    }
    // Where the resident memory is, as far as this process can tell.
    struct Memory {
        double rss = 0, anon = 0, file = 0, pictures = 0, texts = 0, heapInUse = 0, heapFree = 0;
        std::size_t fonts = 0;
    };
    Memory MemoryNow() const {
        const engine::HeapUsage heap = engine::CurrentHeapUsage();
        auto mb = [](std::size_t bytes) { return static_cast<double>(bytes) / 1048576.0; };
        const Resident parts = ResidentParts();
        return {ResidentMb(),
                parts.anon,
                parts.file,
                mb(_renderer->svgCache().Bytes()),
                mb(_renderer->textRenderer().Bytes()),
                mb(heap.inUse),
                mb(heap.keptFree),
                _renderer->textRenderer().FontCount()};
    }
    std::size_t TextureBytes() const { return _renderer->svgCache().Bytes(); }
    const engine::SvgTextureCacheCounters& PictureCounters() const {
        return _renderer->svgCache().counters();
    }

private:
    engine::RenderDevice& _device;
    std::unique_ptr<engine::SceneRenderer> _renderer;
    std::unique_ptr<engine::Scene> _scene;
    std::unique_ptr<keyhole::DesktopPlatform> _platform;
    std::optional<keyhole::AssetRoots> _roots;
    std::unique_ptr<keyhole::GameSetup> _setup;
    Clock::time_point _last;
    bool _started = false;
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
    const Resident floorParts = ResidentParts();
    const double floorHeapMb = static_cast<double>(engine::CurrentHeapUsage().inUse) / 1048576.0;
    // The same window after drawing one half-transparent picture: the driver has then made its
    // code for sampling and blending textures (llvmpipe compiles it with LLVM), which every
    // 2D game needs. Shown beside the floor to tell the driver's share from ours.
    double pictureFloorMb = 0;
    {
        engine::PixelBuffer buffer;
        buffer.width = buffer.height = 256;
        buffer.pixels.assign(256 * 256, 0x80804020u);
        const engine::Texture texture = device->Upload(buffer);
        device->BeginFrame(engine::RenderColor(0, 0, 0));
        device->DrawQuad(texture, engine::Affine2D::Scaling(256, 256));
        device->Present();
        pictureFloorMb = ResidentMb();
    }
    // KEYHOLE_BENCH_MAPPINGS=1: which libraries and heaps grew, at the end.
    const bool byMapping = std::getenv("KEYHOLE_BENCH_MAPPINGS") != nullptr;
    const std::map<std::string, long> floorMappings =
        byMapping ? ResidentByMapping() : std::map<std::string, long>{};

    const fs::path data =
        fs::temp_directory_path() / ("keyhole-bench-levels-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    // KEYHOLE_BENCH_PASSES and KEYHOLE_BENCH_ROOMS (the first N rooms) make a shorter run.
    const char* passes = std::getenv("KEYHOLE_BENCH_PASSES");
    const int PASSES = passes ? std::max(1, std::atoi(passes)) : 3;
    const char* roomLimit = std::getenv("KEYHOLE_BENCH_ROOMS");
    // Switches by where they start (0 the menu, 1 the room before) and the room they go to.
    using SwitchKey = std::pair<int, int>;
    std::map<SwitchKey, std::vector<double>> worst, engineCpu, instantiate;
    std::map<int, std::vector<double>> steady, steadyCpu, underCover;
    std::map<std::string, std::vector<double>> rss;
    std::map<std::string, World::Memory> atPeak;  // each room's breakdown in its highest pass
    std::vector<double> lastPass;                 // resident memory after each room, last pass
    std::vector<int> rooms;
    std::map<SwitchKey, World::Parts> worstParts;  // of the worst frame of each switch
    double peakMb = 0;
    engine::SvgTextureCacheCounters pictureCounts;
    for (auto _ : state) {
        World world(*device, data);
        auto note = [&](const SwitchKey& key, double ms) {
            std::vector<double>& values = worst[key];
            if (values.empty() || ms > *std::max_element(values.begin(), values.end()))
                worstParts[key] = world.worstParts;
            values.push_back(ms);
            engineCpu[key].push_back(world.worstEngineCpu);
            instantiate[key].push_back(world.instantiateMs);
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
                if (w < 0) {
                    const std::string why =
                        "room " + std::to_string(id) + " did not finish loading";
                    return state.SkipWithError(why.c_str());
                }
                note({previous ? 1 : 0, id}, w);
                const World::SteadyFrames frames = world.Steady();
                steady[id].push_back(frames.wall);
                steadyCpu[id].push_back(frames.cpu);
                underCover[id].push_back(frames.underCover);
                const World::Memory memory = world.MemoryNow();
                const double mb = memory.rss;
                std::vector<double>& values = rss[std::to_string(id)];
                if (values.empty() || mb > *std::max_element(values.begin(), values.end()))
                    atPeak[std::to_string(id)] = memory;
                values.push_back(mb);
                if (pass == PASSES - 1) lastPass.push_back(mb);
                peakMb = std::max(peakMb, mb);
                previous = id;
            }
            world.BackToMenu();
            for (int id : rooms) {                  // menu -> each room
                if (id == rooms.front()) continue;  // already measured above
                const double w = world.Switch(id);
                if (w < 0) {
                    const std::string why =
                        "room " + std::to_string(id) + " did not finish loading from the menu";
                    return state.SkipWithError(why.c_str());
                }
                note({0, id}, w);
                world.Run(0.3);
                world.BackToMenu();
            }
        }
        state.counters["texture_MB"] = static_cast<double>(world.TextureBytes()) / 1048576.0;
        if (byMapping) PrintGrowthByMapping(floorMappings);
        pictureCounts = world.PictureCounters();
    }
    fs::remove_all(data);

    std::printf(
        "\nLevel switches over %d passes, min / median / max: the worst frame of each (ms, wall "
        "clock) and its parts;\n  the most CPU the engine's thread spent on one frame's tick and "
        "draw, and the longest building of the room's objects; the room's steady frame after "
        "it\n  (median of 1 s), wall clock and the whole process's CPU a frame, and the room under "
        "the cover at half opacity\n  (the least a frame of the fade draws)\n",
        PASSES);
    double worstOfAll = 0;
    std::vector<double> fromMenu, fromRoom, steadyAll, steadyCpuAll, underCoverAll, engineAll;
    for (const auto& [key, values] : worst) {
        const Stats s = Of(values);
        worstOfAll = std::max(worstOfAll, s.max);
        (key.first ? fromRoom : fromMenu).push_back(s.max);
        const Stats engine = Of(engineCpu[key]), build = Of(instantiate[key]);
        engineAll.push_back(engine.max);
        const Stats st = Of(steady[key.second]), cpu = Of(steadyCpu[key.second]),
                    covered = Of(underCover[key.second]);
        const World::Parts& p = worstParts[key];
        const std::string name = (key.first ? "room -> " : "menu -> ") + std::to_string(key.second);
        std::printf(
            "  %-11s %6.2f / %6.2f / %6.2f  (tick %5.2f draw %5.2f present %6.2f, engine cpu "
            "%5.2f, process cpu %6.2f, cover %.2f)  engine %5.2f  build %5.2f  steady %5.2f "
            "cpu %5.2f  under the cover %5.2f\n",
            name.c_str(), s.min, s.median, s.max, p.tick, p.draw, p.present, p.engineCpu,
            p.processCpu, p.cover, engine.max, build.max, st.median, cpu.median, covered.median);
    }
    for (const auto& [room, values] : steady) {
        steadyAll.push_back(Of(values).median);
        steadyCpuAll.push_back(Of(steadyCpu[room]).median);
        underCoverAll.push_back(Of(underCover[room]).median);
    }
    auto summary = [](const char* what, const std::vector<double>& values) {
        const Stats s = Of(values);
        const auto over = std::count_if(values.begin(), values.end(),
                                        [](double ms) { return ms > 1000.0 / 60.0; });
        std::printf("  %-44s %6.2f / %6.2f / %6.2f ms  (%ld of %zu over 16.7 ms)\n", what, s.min,
                    s.median, s.max, static_cast<long>(over), values.size());
    };
    std::printf("Over the rooms, min / median / max:\n");
    summary("worst frame, menu -> room", fromMenu);
    summary("worst frame, room -> room", fromRoom);
    summary("steady room frame", steadyAll);
    summary("steady room frame, process cpu", steadyCpuAll);
    summary("room under the half cover (floor of a fade)", underCoverAll);
    summary("engine cpu of the worst engine frame", engineAll);
    std::printf(
        "Resident memory (MB) after each room, passes 1..%d; floor (SDL+GL window, one "
        "frame) %.1f\n",
        PASSES, floorMb);
    std::printf(
        "  floor: anonymous %.1f, files %.1f, heap in use %.1f (textures count there too); with "
        "one picture drawn %.1f\n",
        floorParts.anon, floorParts.file, floorHeapMb, pictureFloorMb);
    for (int id : rooms) {
        const std::string room = std::to_string(id);
        const std::vector<double>& values = rss[room];
        std::printf("  room %-4s", room.c_str());
        for (double v : values) std::printf(" %7.1f", v);
        const World::Memory& m = atPeak[room];
        std::printf(
            "   (x%.2f of the floor at most; then anonymous %.1f, files %.1f; pictures %.1f, "
            "texts %.1f, heap in use %.1f, heap free %.1f, %zu font sizes)\n",
            *std::max_element(values.begin(), values.end()) / floorMb, m.anon, m.file, m.pictures,
            m.texts, m.heapInUse, m.heapFree, m.fonts);
    }
    const Stats perRoom = Of(lastPass);
    std::printf(
        "Peak resident memory %.1f MB, x%.2f of the floor %.1f MB; after each room of the last "
        "pass %.1f / %.1f / %.1f MB (min / median / max); x%.2f of the floor with one picture "
        "drawn (%.1f MB)\n",
        peakMb, peakMb / floorMb, floorMb, perRoom.min, perRoom.median, perRoom.max,
        peakMb / pictureFloorMb, pictureFloorMb);
    std::printf(
        "Pictures: %llu uploaded (%llu from the disk cache); %llu let go over the budget, %llu of "
        "them held only by hidden objects; %llu frames waited for a picture (%.1f ms)\n",
        static_cast<unsigned long long>(pictureCounts.uploaded),
        static_cast<unsigned long long>(pictureCounts.fromDisk),
        static_cast<unsigned long long>(pictureCounts.evicted),
        static_cast<unsigned long long>(pictureCounts.evictedHidden),
        static_cast<unsigned long long>(pictureCounts.waits), pictureCounts.waitMs);
    state.counters["rooms"] = static_cast<double>(rooms.size());
    state.counters["worst_switch_ms"] = worstOfAll;
    state.counters["floor_rss_MB"] = floorMb;
    state.counters["peak_rss_MB"] = peakMb;
    state.counters["peak_over_floor"] = peakMb / floorMb;
    state.counters["picture_floor_rss_MB"] = pictureFloorMb;
    state.counters["last_pass_spread_MB"] = perRoom.max - perRoom.min;
}
BENCHMARK(BM_LevelSwitches)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
