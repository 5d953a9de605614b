// Cost of one wipe stroke over a dirty picture (room 043's screen): a finger crossing it in 40
// drag steps, each clearing the brush's band since the last step and copying only the changed
// rows to a staging image, as the renderer does before it re-uploads them. A frame has 16.7 ms;
// a step must stay far below that. Also the counting pass made once when a picture is set up.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/render/DynamicPixels.h"
#include "engine/render/PixelEraser.h"

namespace {

constexpr engine::RgbaPixel DIRT{96, 78, 58, 235};

// The changed rows of `pixels` copied into `staging` (same size), as before an upload.
void CopyChanges(engine::DynamicPixels& pixels, std::vector<std::uint8_t>& staging) {
    const auto changed = pixels.TakeChanges();
    if (!changed) return;
    const auto stride = static_cast<std::size_t>(pixels.width()) * 4;
    for (int row = changed->row; row < changed->row + changed->height; ++row) {
        const std::size_t offset =
            static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(changed->x) * 4;
        std::memcpy(&staging[offset], &pixels.data()[offset],
                    static_cast<std::size_t>(changed->width) * 4);
    }
}

void Stroke(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = width * 7 / 10;
    const float radius = static_cast<float>(width) * 0.16f;
    constexpr int STEPS = 40;
    std::vector<std::uint8_t> staging(static_cast<std::size_t>(width * height) * 4);
    long cleared = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::DynamicPixels pixels(width, height, DIRT);
        pixels.TakeChanges();
        state.ResumeTiming();
        // A diagonal zigzag from the lower left to the upper right.
        engine::Vec2 last{0, 0};
        for (int i = 1; i <= STEPS; ++i) {
            const float t = static_cast<float>(i) / STEPS;
            const engine::Vec2 next{t * static_cast<float>(width),
                                    (i % 2 ? 0.8f : 0.2f) * static_cast<float>(height)};
            cleared += engine::PixelEraser::EraseStroke(pixels, last, next, radius);
            CopyChanges(pixels, staging);
            last = next;
        }
        benchmark::DoNotOptimize(staging.data());
    }
    state.counters["steps"] = STEPS;
    state.counters["cleared/stroke"] =
        static_cast<double>(cleared) / static_cast<double>(state.iterations());
}
// 104 px: the room's screen at its own size; 512 px: a picture five times as wide.
BENCHMARK(Stroke)->Arg(104)->Arg(512)->Unit(benchmark::kMicrosecond);

void CountVisible(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    engine::DynamicPixels pixels(width, width * 7 / 10, DIRT);
    for (auto _ : state) benchmark::DoNotOptimize(engine::PixelEraser::CountVisible(pixels));
}
BENCHMARK(CountVisible)->Arg(104)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
