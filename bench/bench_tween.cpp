// Cost of one frame of tweens: 10,000 running tweens advanced once, on transforms (the usual
// moves, with their matrix bookkeeping), on plain values (the runner alone), and as shakes
// and sequences. Also counts heap allocations per frame, which should be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTo.h"
#include "engine/tween/Tweens.h"

// Counting replacements of the global allocator. GCC cannot see that new and free match here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr int COUNT = 10000;

// Runs frames and reports the allocations made while they ran.
void Run(benchmark::State& state, engine::Scene& scene) {
    scene.Tick(STEP);  // every tween past its first frame
    const long before = allocations.load();
    for (auto _ : state) scene.Tick(STEP);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["tweens"] = scene.System<engine::Tweens>().ActiveCount();
    state.SetItemsProcessed(state.iterations() * COUNT);
}

void MoveTransforms(benchmark::State& state) {
    engine::Scene scene;
    scene.time().SetFixedStep(STEP);
    for (int i = 0; i < COUNT; ++i) {
        engine::Transform* t = scene.CreateObject("Box")->transform();
        engine::tween::LocalMove(t, {1, 2, 0}, 1.0f + static_cast<float>(i % 7))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    Run(state, scene);
}
BENCHMARK(MoveTransforms)->Unit(benchmark::kMicrosecond);

void PlainValues(benchmark::State& state) {
    engine::Scene scene;
    scene.time().SetFixedStep(STEP);
    std::vector<float> values(COUNT);
    for (int i = 0; i < COUNT; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        engine::TweenTo(
            scene, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 2.0f)
            .SetEase(engine::Ease::InOutElastic)
            .SetLoops(-1, engine::LoopType::Restart);
    }
    Run(state, scene);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(PlainValues)->Unit(benchmark::kMicrosecond);

void Shakes(benchmark::State& state) {
    engine::Scene scene;
    scene.time().SetFixedStep(STEP);
    for (int i = 0; i < COUNT; ++i) {
        engine::Transform* t = scene.CreateObject("Box")->transform();
        engine::tween::ShakePosition(t, 1.0f, 0.3f).SetLoops(-1);
    }
    Run(state, scene);
}
BENCHMARK(Shakes)->Unit(benchmark::kMicrosecond);

void Sequences(benchmark::State& state) {
    // 2,500 hint-like sequences of four steps: 10,000 tweens in all.
    engine::Scene scene;
    scene.time().SetFixedStep(STEP);
    for (int i = 0; i < COUNT / 4; ++i) {
        engine::Transform* t = scene.CreateObject("Hand")->transform();
        engine::Sequence s(scene);
        s.Append(engine::tween::LocalMove(t, {0, 0, 0}, 0))
            .Append(engine::tween::LocalRotate(t, {0, 0, 15}, 0.2f))
            .AppendInterval(0.2f)
            .Append(engine::tween::LocalMove(t, {1, 1, 0}, 0.6f).SetEase(engine::Ease::Linear))
            .Append(engine::tween::LocalRotate(t, {0, 0, 0}, 0.2f));
        s.SetLoops(-1);
    }
    Run(state, scene);
}
BENCHMARK(Sequences)->Unit(benchmark::kMicrosecond);

}  // namespace
