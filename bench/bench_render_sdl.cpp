// Speed of the SDL drawing backend on the machine's GL path (headless: offscreen/EGL):
// textured quads per frame, SVG rasterisation, text and dynamic-texture uploads.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/sdl/Affine2D.h"
#include "engine/render/sdl/DynamicTexture.h"
#include "engine/render/sdl/RenderDevice.h"
#include "engine/render/sdl/RenderTypes.h"
#include "engine/render/sdl/SvgRasterizer.h"
#include "engine/render/sdl/SvgTextureCache.h"
#include "engine/render/sdl/TextRenderer.h"
#include "engine/render/sdl/Texture.h"

namespace {

using namespace engine;

std::unique_ptr<RenderDevice> MakeDevice() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RenderDeviceOptions options;
    options.width = 540;
    options.height = 960;
    options.hidden = true;
    return RenderDevice::Create(options);
}

std::string SpritePath() {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "bench-sprite.svg";
    std::ofstream(path)
        << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
           "<defs><radialGradient id='g'><stop offset='0' stop-color='#fc6'/>"
           "<stop offset='1' stop-color='#a52'/></radialGradient></defs>"
           "<circle cx='50' cy='50' r='45' fill='url(#g)'/>"
           "<path d='M20 50 Q50 10 80 50 T20 50' fill='#fff' fill-opacity='0.6'/></svg>";
    return path.string();
}

// A room's worth of sprites, each rotated and scaled, then presented.
void BM_DrawRotatedQuads(benchmark::State& state) {
    auto device = MakeDevice();
    if (!device) return state.SkipWithError("no render device");
    SvgTextureCache cache(*device);
    const std::string path = SpritePath();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        device->BeginFrame(RenderColor(0.2f, 0.2f, 0.3f));
        for (int i = 0; i < count; ++i) {
            const Affine2D m = Affine2D::Translation(static_cast<float>(40 + (i * 37) % 460),
                                                     static_cast<float>(40 + (i * 53) % 880)) *
                               Affine2D::Rotation(static_cast<float>(i * 7)) *
                               Affine2D::Scaling(80, 60) * Affine2D::Translation(-0.5f, -0.5f);
            device->DrawQuad(cache.Get(path, m.ScaleX(), m.ScaleY()), m);
        }
        // Reading the frame back waits for the GPU (Mesa may otherwise queue the work), so
        // this variant times the real drawing, plus about 3 ms for the read (BM_ReadPixels).
        if (state.range(1)) benchmark::DoNotOptimize(device->ReadPixels());
        device->Present();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["renderer"] = device->IsAccelerated() ? 1 : 0;
}
BENCHMARK(BM_DrawRotatedQuads)
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_ReadPixels(benchmark::State& state) {
    auto device = MakeDevice();
    if (!device) return state.SkipWithError("no render device");
    for (auto _ : state) {
        device->BeginFrame(RenderColor(0.2f, 0.2f, 0.3f));
        benchmark::DoNotOptimize(device->ReadPixels());
        device->Present();
    }
}
BENCHMARK(BM_ReadPixels)->Unit(benchmark::kMillisecond);

void BM_RasterizeSvg(benchmark::State& state) {
    const std::string path = SpritePath();
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(SvgRasterizer::RasterizeSvg(path, size, size));
}
BENCHMARK(BM_RasterizeSvg)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

// A backdrop the size of the menu's (1024 px, a faint pattern repeated over a gradient) drawn in
// one piece (1) and in bands on several threads as the picture workers draw it (0: as many as
// the machine and the size give).
void BM_RasterizeBackdrop(benchmark::State& state) {
    std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='800'><defs>"
        "<radialGradient id='g' cx='400' cy='300' r='620' gradientUnits='userSpaceOnUse'>"
        "<stop offset='0' stop-color='#5A3A26'/><stop offset='1' stop-color='#150E0B'/>"
        "</radialGradient><pattern id='p' width='80' height='80' patternUnits='userSpaceOnUse'>"
        "<rect x='38' width='4' height='80' fill='#FFF0C4' opacity='0.05'/>"
        "<path d='M0 40 l10 -10 l10 10 l-10 10 Z' fill='#FFF0C4' opacity='0.06'/></pattern>"
        "</defs><rect width='800' height='800' fill='url(#g)'/>"
        "<rect width='800' height='800' fill='url(#p)'/></svg>";
    const int bands = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            SvgRasterizer::RasterizeSvgData(svg, "backdrop.svg", 1024, 1024, bands));
}
BENCHMARK(BM_RasterizeBackdrop)->ArgName("bands")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A label that changes every frame (a counter) misses the cache each time.
void BM_TextUncached(benchmark::State& state) {
    auto device = MakeDevice();
    if (!device) return state.SkipWithError("no render device");
    TextRenderer text(*device);
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&text.Get("Уровень " + std::to_string(n++), {.pixelSize = 32}));
        if (n % 256 == 0) text.Clear();
    }
}
BENCHMARK(BM_TextUncached)->Unit(benchmark::kMicrosecond);

// A room's labels drawn each frame (three sizes, regular and bold: the fonts stay open). The text
// renderer keeps one texture per string, so the variants tell apart what a text costs: 0 cached
// (a steady frame); 1 every string made again inside the frame (the first frame of a room);
// 2 made just before the frame begins; 3 the floor of a shared texture: the same quads, sizes and
// blending all from the first string's texture, which is what one atlas page could save at most.
void BM_TextLabels(benchmark::State& state) {
    auto device = MakeDevice();
    if (!device) return state.SkipWithError("no render device");
    TextRenderer text(*device);
    const auto count = static_cast<std::size_t>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    std::vector<std::string> labels;
    std::vector<TextStyle> styles;
    for (std::size_t i = 0; i < count; ++i) {
        labels.push_back((i % 2 ? "Ключ номер " : "Turn the key ") + std::to_string(i));
        styles.push_back({.pixelSize = 24 + 8 * static_cast<int>(i % 3), .bold = i % 2 == 0});
    }
    const RenderColor ink(1, 0.9f, 0.7f);
    for (auto _ : state) {
        if (mode == 1 || mode == 2) text.Clear();
        if (mode == 2)
            for (std::size_t i = 0; i < count; ++i) text.Get(labels[i], styles[i]);
        device->BeginFrame(RenderColor(0.2f, 0.2f, 0.3f));
        const Texture& first = text.Get(labels[0], styles[0]);
        for (std::size_t i = 0; i < count; ++i) {
            const Affine2D at = Affine2D::Translation(static_cast<float>(10 + (i * 37) % 300),
                                                      static_cast<float>(10 + (i * 53) % 900));
            if (mode == 3) {
                const PixelSize size = text.Measure(labels[i], styles[i]);
                device->DrawQuad(first,
                                 at * Affine2D::Scaling(static_cast<float>(size.width),
                                                        static_cast<float>(size.height)),
                                 ink);
            } else {
                text.Draw(labels[i], styles[i], at, ink);
            }
        }
        device->Present();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_TextLabels)
    ->ArgNames({"labels", "mode"})
    ->ArgsProduct({{40}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

void BM_DynamicTextureUpload(benchmark::State& state) {
    auto device = MakeDevice();
    if (!device) return state.SkipWithError("no render device");
    const int size = static_cast<int>(state.range(0));
    DynamicTexture dirt(*device, size, size, {90, 70, 40, 255});
    for (auto _ : state) {
        dirt.MarkChanged();
        benchmark::DoNotOptimize(&dirt.Upload());
    }
}
BENCHMARK(BM_DynamicTextureUpload)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
