// Speed of scripted play: a minute of game time on the sample room, once idle (waiting only)
// and once busy (taps, double taps, two fingers and drags all through the minute, through the
// real input path). Nothing is drawn; this is how fast a room's solution script can run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"
#include "tests/engine/automation/SampleRoom.h"

namespace {

std::filesystem::path StoreDir() {
    return std::filesystem::temp_directory_path() / "keyhole-bench-automation";
}

engine::Script Parse(const std::string& text) {
    engine::ScriptParseResult parsed = engine::ScriptParser::Parse(text, "bench.kh");
    if (!parsed.ok()) throw std::runtime_error(parsed.errors.front());
    return parsed.script;
}

void Play(benchmark::State& state, const engine::Script& script) {
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto room = std::make_unique<sample_room::SampleRoom>(StoreDir());
        std::ostringstream out;
        state.ResumeTiming();
        engine::ScriptOutcome outcome = engine::ScriptRunner(room->host, out).Run(script);
        state.PauseTiming();
        if (!outcome.passed) {
            state.SkipWithError(outcome.message.c_str());
            return;
        }
        frames = outcome.frames;
        room.reset();
        state.ResumeTiming();
    }
    state.counters["game_s"] = static_cast<double>(frames) / 60.0;
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(frames) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    std::filesystem::remove_all(StoreDir());
}

void IdleMinute(benchmark::State& state) {
    Play(state, Parse("wait 60\n"));
}

void BusyMinute(benchmark::State& state) {
    // One round lasts 2 s of game time; thirty of them make the minute.
    std::string text;
    for (int i = 0; i < 30; ++i)
        text +=
            "tap /Room/Lamp\nwait 0.4\ndouble-tap SampleCell[id=1]\nwait 0.4\n"
            "press /Room/ButtonA\npress /Room/ButtonB\nrelease finger 0\nrelease finger 1\n"
            "drag /Room/Key to (-1.2, -2.0) duration 0.3\ndrag /Room/Key to (-1.2, -2.8) "
            "duration 0.3\nwait 0.3\nexpect key LAST_CELL == 1\n";
    Play(state, Parse(text));
}

}  // namespace

BENCHMARK(IdleMinute)->Unit(benchmark::kMillisecond);
BENCHMARK(BusyMinute)->Unit(benchmark::kMillisecond);
