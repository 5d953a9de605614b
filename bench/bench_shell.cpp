// The desktop shell's speed: drawing a busy room (80 sprites turning, 10 texts, a panel over
// them) at 720 x 1280 headless next to an empty frame, and the time from starting the keyhole
// program to its first frame on screen next to a bare SDL+GL window's.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/sdl/RenderDevice.h"
#include "engine/render/sdl/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

extern char** environ;

namespace {

using namespace engine;
namespace fs = std::filesystem;

std::shared_ptr<Sprite> WriteSprite(const fs::path& dir, const std::string& name, int w, int h,
                                    const std::string& body) {
    const fs::path path = dir / (name + ".svg");
    std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='"
                        << h << "'><defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'>"
                        << "<stop offset='0' stop-color='#ffe7a0'/><stop offset='1' "
                        << "stop-color='#c8822e'/></linearGradient></defs>" << body << "</svg>";
    std::string error;
    return LoadSprite(path.string(), name + ".svg", error);
}

// CPU time of this thread or of the whole process, in ms.
double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Where a frame's time goes, averaged over the run: the engine's tick and draw (wall clock and
// this thread's CPU), the present (handing the frame to the GL driver and waiting for the one
// before it to be finished), and the whole process's CPU a frame, which on a software GL
// driver is mostly its rasteriser threads filling pixels.
class FrameParts {
public:
    explicit FrameParts(benchmark::State& state) : _state(state) {}
    void Begin() {
        _thread = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        _process = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        _start = std::chrono::steady_clock::now();
    }
    void Drawn() {
        _engine += Since(_start);
        _engineCpu += CpuMs(CLOCK_THREAD_CPUTIME_ID) - _thread;
        _drawn = std::chrono::steady_clock::now();
    }
    void Presented() {
        _present += Since(_drawn);
        _processCpu += CpuMs(CLOCK_PROCESS_CPUTIME_ID) - _process;
    }
    ~FrameParts() {
        const auto per = benchmark::Counter::kAvgIterations;
        _state.counters["engine_ms"] = benchmark::Counter(_engine, per);
        _state.counters["engine_cpu_ms"] = benchmark::Counter(_engineCpu, per);
        _state.counters["present_ms"] = benchmark::Counter(_present, per);
        _state.counters["process_cpu_ms"] = benchmark::Counter(_processCpu, per);
    }

private:
    static double Since(std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t)
            .count();
    }
    benchmark::State& _state;
    std::chrono::steady_clock::time_point _start, _drawn;
    double _thread = 0, _process = 0;
    double _engine = 0, _engineCpu = 0, _present = 0, _processCpu = 0;
};

// A hidden 720x1280 window on the offscreen driver: the size the frame benchmarks draw at.
std::unique_ptr<RenderDevice> CreateBenchDevice() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RenderDeviceOptions options;
    options.width = 720;
    options.height = 1280;
    options.hidden = true;
    return RenderDevice::Create(options);
}

// A room's worth of drawing: 80 sprites of 4 pictures, each turning a little every frame, 6
// world labels and 4 interface texts over a panel, the whole frame drawn and presented. The
// wall time a frame is the driver's: the engine's part is engine_ms (its CPU engine_cpu_ms),
// present_ms is the wait for the driver, and process_cpu_ms all the CPU the frame took.
void BM_BusyRoomFrame(benchmark::State& state) {
    auto device = CreateBenchDevice();
    if (!device) return state.SkipWithError("no render device");
    const fs::path dir =
        fs::temp_directory_path() / ("keyhole-bench-shell-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::shared_ptr<Sprite> pictures[] = {
        WriteSprite(dir, "disc", 100, 100, "<circle cx='50' cy='50' r='46' fill='url(#g)'/>"),
        WriteSprite(dir, "plank", 160, 40, "<rect width='160' height='40' rx='8' fill='url(#g)'/>"),
        WriteSprite(dir, "gem", 80, 80, "<path d='M40 2 L78 40 L40 78 L2 40 Z' fill='url(#g)'/>"),
        WriteSprite(
            dir, "ring", 90, 90,
            "<circle cx='45' cy='45' r='36' fill='none' stroke='url(#g)' stroke-width='14'/>"),
    };
    {
        Scene scene;
        SceneRenderer renderer(*device);
        renderer.Attach(scene);
        GameObject* cam = scene.CreateObject("Main Camera");
        cam->tag = Camera::MAIN_CAMERA_TAG;
        auto* camera = cam->AddComponent<Camera>();
        const PixelSize out = device->OutputSize();
        camera->SetPixelSize(out.width, out.height);
        std::vector<Transform*> turning;
        for (int i = 0; i < 80; ++i) {
            GameObject* o = scene.CreateObject("sprite");
            o->transform()->SetLocalPosition({-2.0f + static_cast<float>(i % 8) * 0.57f,
                                              -3.5f + static_cast<float>(i / 8) * 0.75f,
                                              static_cast<float>(i % 5)});
            const float scale = 0.6f + 0.1f * static_cast<float>(i % 4);
            o->transform()->SetLocalScale({scale, scale, 1});
            auto* r = o->AddComponent<SpriteRenderer>();
            r->sprite = pictures[i % 4];
            r->color = {1, 1 - 0.005f * static_cast<float>(i), 1, i % 3 ? 1.0f : 0.6f};
            turning.push_back(o->transform());
        }
        for (int i = 0; i < 6; ++i) {
            GameObject* o = scene.CreateObject("label");
            o->transform()->SetLocalPosition({0, -3.0f + static_cast<float>(i) * 1.2f, -1});
            auto* l = o->AddComponent<TextLabel>();
            l->text = i % 2 ? "Комната " + std::to_string(i) : "Room " + std::to_string(i);
        }
        GameObject* ui = scene.CreateObject("Interface");
        ui->AddComponent<RectTransform>();
        ui->AddComponent<Canvas>();
        for (int i = 0; i < 4; ++i) {
            GameObject* o = scene.CreateObject("text", ui->transform());
            auto* rt = o->AddComponent<RectTransform>();
            rt->SetSizeDelta({400, 50});
            rt->SetAnchoredPosition({0, 300.0f - 60.0f * static_cast<float>(i)});
            o->AddComponent<Image>()->color = {0.1f, 0.05f, 0.02f, 0.5f};
            GameObject* t = scene.CreateObject("label", o->transform());
            t->AddComponent<RectTransform>()->SetSizeDelta({400, 50});
            auto* text = t->AddComponent<Text>();
            text->text = i % 2 ? "Продолжить" : "Continue";
            text->alignment = TextAnchor::MiddleCenter;
        }
        scene.time().SetFixedStep(1.0f / 60.0f);
        float angle = 0;
        FrameParts parts(state);
        for (auto _ : state) {
            parts.Begin();
            angle += 1;
            for (std::size_t i = 0; i < turning.size(); ++i)
                turning[i]->SetLocalEulerAngles({0, 0, angle * static_cast<float>(i % 7 + 1)});
            scene.Tick(1.0f / 60.0f);
            renderer.Draw(scene);
            parts.Drawn();
            // Reading back waits for the GPU, so the frame's real drawing time is in the figure.
            if (state.range(0)) benchmark::DoNotOptimize(device->ReadPixels());
            device->Present();
            parts.Presented();
        }
        state.counters["sprites"] = renderer.stats().sprites;
        state.counters["texts"] = renderer.stats().labels + renderer.stats().interface - 4;
        renderer.Detach(scene);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_BusyRoomFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// From starting a program to its line saying the first frame is on screen (printed the moment
// that frame is presented): `keyhole --headless --frames 1 --stats` with an empty picture cache
// (0), with the cache a previous start filled (1), the engine test scene (2), and the floor: a
// bare SDL+GL window of the same size drawing one frame (3). Headless start-up is the window's
// less the window system and the sound device. The game's starts take turns with the floor's,
// so both meet the same machine: `floor_ms` is the floor's mean over the same iterations and
// `x_floor` the game's time over it (the figure the start is held to). KEYHOLE_BENCH_PROGRAM and
// KEYHOLE_BENCH_FLOOR run other builds instead (to set one build against another).
double StartOnce(const std::string& program, int mode, const std::string& dataArg) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    std::vector<const char*> argv = {program.c_str()};
    if (mode != 3) {
        for (const char* a : {"--headless", "--frames", "1", "--stats"}) argv.push_back(a);
        argv.push_back(dataArg.c_str());
        if (mode == 2) argv.push_back("--test-scene");
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char**>(argv.data()),
                    environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        close(out[0]);
        close(out[1]);
        return -1;
    }
    close(out[1]);
    FILE* from = fdopen(out[0], "r");
    char line[256];
    double seconds = -1;
    while (from && std::fgets(line, sizeof line, from)) {
        if (std::string(line).find("first frame on screen") != std::string::npos) {
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    if (from) std::fclose(from);
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return seconds;
}

std::string ProgramFrom(const char* variable, const char* built) {
    const char* set = std::getenv(variable);
    return set && *set ? set : built;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const std::string game = ProgramFrom("KEYHOLE_BENCH_PROGRAM", KEYHOLE_PROGRAM);
    const std::string floor = ProgramFrom("KEYHOLE_BENCH_FLOOR", KEYHOLE_FLOOR_PROGRAM);
    const std::string& program = mode == 3 ? floor : game;
    if (!fs::exists(program) || !fs::exists(floor))
        return state.SkipWithError("the program is not built");
    const fs::path data =
        fs::temp_directory_path() / ("keyhole-bench-start-" + std::to_string(getpid()));
    const std::string dataArg = "--data-dir=" + data.string();
    fs::remove_all(data);
    if (mode == 1 && StartOnce(program, mode, dataArg) < 0)  // fills the cache
        return state.SkipWithError("no first-frame line");
    double gameSum = 0, floorSum = 0;
    for (auto _ : state) {
        if (mode == 0) fs::remove_all(data);  // cold: nothing rasterised before
        const double seconds = StartOnce(program, mode, dataArg);
        if (seconds < 0) return state.SkipWithError("the program printed no first-frame line");
        state.SetIterationTime(seconds);
        gameSum += seconds;
        if (mode != 3) {
            state.PauseTiming();
            const double floorSeconds = StartOnce(floor, 3, dataArg);
            if (floorSeconds < 0) return state.SkipWithError("the floor printed no line");
            floorSum += floorSeconds;
            state.ResumeTiming();
        }
    }
    if (mode != 3 && floorSum > 0) {
        state.counters["floor_ms"] = 1000 * floorSum / static_cast<double>(state.iterations());
        state.counters["x_floor"] = gameSum / floorSum;
    }
    fs::remove_all(data);
}
double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double Max(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}
BENCHMARK(BM_StartToFirstFrame)
    ->ArgName("cold0_warm1_testscene2_floor3")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->Unit(benchmark::kMillisecond);

// The floor of a steady frame: the same device clearing and presenting an empty frame.
void BM_BareFrame(benchmark::State& state) {
    auto device = CreateBenchDevice();
    if (!device) return state.SkipWithError("no render device");
    FrameParts parts(state);
    for (auto _ : state) {
        parts.Begin();
        device->BeginFrame(RenderColor(0.1f, 0.1f, 0.1f));
        parts.Drawn();
        if (state.range(0)) benchmark::DoNotOptimize(device->ReadPixels());
        device->Present();
        parts.Presented();
    }
}
BENCHMARK(BM_BareFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
