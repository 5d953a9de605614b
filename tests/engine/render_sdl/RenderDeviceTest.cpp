#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "RenderTestSupport.h"
#include "engine/render/sdl/SvgRasterizer.h"
#include "engine/render/sdl/SvgTextureCache.h"

namespace engine::test {
namespace {

using RenderDeviceTest = RenderTest;

TEST_F(RenderDeviceTest, OffscreenWindowGetsAnAcceleratedGlRenderer) {
    EXPECT_TRUE(device->RendererName() == "opengl" || device->RendererName() == "opengles2")
        << device->RendererName();
    EXPECT_TRUE(device->IsAccelerated());
    EXPECT_EQ(device->OutputSize(), (PixelSize{SIZE, SIZE}));
    EXPECT_FLOAT_EQ(device->PixelScale(), 1.0f);
    EXPECT_GE(device->MaxTextureSize(), 2048);
}

TEST_F(RenderDeviceTest, FollowsTheWindowSizeAndFullscreenMode) {
    SDL_SetWindowSize(device->Window(), 300, 200);
    EXPECT_EQ(device->OutputSize(), (PixelSize{300, 200}));
    EXPECT_EQ(device->WindowSize(), (PixelSize{300, 200}));
    ASSERT_TRUE(device->SetFullscreen(true));
    EXPECT_TRUE(device->IsFullscreen());
    ASSERT_TRUE(device->SetFullscreen(false));
    EXPECT_FALSE(device->IsFullscreen());
}

TEST_F(RenderDeviceTest, FillsBlendTheirOpacityAndRespectTheClip) {
    device->BeginFrame(RenderColor(0, 0, 1));
    device->FillRect(0, 0, 128, 256, RenderColor(1, 0, 0, 0.5f));
    // A rotated solid quad: a diamond around (192, 64).
    device->FillQuad(Affine2D::Translation(192, 64) * Affine2D::Rotation(45) *
                         Affine2D::Scaling(40, 40) * Affine2D::Translation(-0.5f, -0.5f),
                     RenderColor(0, 1, 0));
    device->SetClipRect(PixelRect{128, 128, 128, 128});
    device->FillRect(0, 0, 256, 256, RenderColor(1, 1, 1));
    device->SetClipRect(std::nullopt);
    const RgbaImage frame = device->ReadPixels();
    ASSERT_EQ(frame.width, SIZE);
    EXPECT_TRUE(ColorNear(frame.At(64, 64), {128, 0, 128}, 2));
    EXPECT_TRUE(ColorNear(frame.At(192, 64), {0, 255, 0}, 0));
    // The diamond's corner reaches 28 px out along the axes, not along the diagonals.
    EXPECT_TRUE(ColorNear(frame.At(192 + 24, 64), {0, 255, 0}, 0));
    EXPECT_TRUE(ColorNear(frame.At(192 + 17, 64 + 17), {0, 0, 255}, 0));
    EXPECT_TRUE(ColorNear(frame.At(64, 192), {128, 0, 128}, 2));  // outside the clip
    EXPECT_TRUE(ColorNear(frame.At(192, 192), {255, 255, 255}, 0));
}

// Opaque pictures and fills at full opacity are drawn without blending; whatever else is
// drawn after them in the same frame must still blend, and the pixels are those blending gives.
TEST_F(RenderDeviceTest, OnlyOpaqueDrawsAtFullOpacitySkipBlending) {
    PixelBuffer solid;  // opaque orange
    solid.width = solid.height = 8;
    solid.pixels.assign(64, 0xFFFF8000u);
    solid.opaque = true;
    PixelBuffer holed = solid;  // the same with its right half transparent
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) holed.pixels[static_cast<std::size_t>(y * 8 + x)] = 0;
    holed.opaque = false;
    const Texture opaque = device->Upload(solid), translucent = device->Upload(holed);
    struct Case {
        const char* what;
        const Texture* texture;  // none: a fill
        RenderColor tint;
        bool replaces;
        Rgba8 left, right;  // the quad's left and right halves over blue
    };
    const Case cases[] = {
        {"opaque picture", &opaque, RenderColor(1, 1, 1), true, {255, 128, 0}, {255, 128, 0}},
        {"opaque picture, half opacity",
         &opaque,
         RenderColor(1, 1, 1, 0.5f),
         false,
         {128, 64, 128},
         {128, 64, 128}},
        {"picture with a hole",
         &translucent,
         RenderColor(1, 1, 1),
         false,
         {255, 128, 0},
         {0, 0, 255}},
        {"opaque fill", nullptr, RenderColor(0, 1, 0), true, {0, 255, 0}, {0, 255, 0}},
        {"translucent fill",
         nullptr,
         RenderColor(1, 0, 0, 0.5f),
         false,
         {128, 0, 128},
         {128, 0, 128}},
    };
    // Each case drawn after an opaque one, so a blend mode left behind would show.
    device->BeginFrame(RenderColor(0, 0, 1));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const float x = static_cast<float>(i) * 48 + 8;
        device->FillRect(x, 200, 32, 32, RenderColor(1, 1, 1));
        const std::uint64_t before = device->replacingDraws();
        const Affine2D quad{32, 0, 0, 32, x, 64};
        if (c.texture)
            device->DrawQuad(*c.texture, quad, c.tint);
        else
            device->FillQuad(quad, c.tint);
        EXPECT_EQ(device->replacingDraws() > before, c.replaces) << c.what;
    }
    const RgbaImage frame = device->ReadPixels();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const int x = static_cast<int>(i) * 48 + 8;
        EXPECT_TRUE(ColorNear(frame.At(x + 6, 80), cases[i].left, 2)) << cases[i].what;
        EXPECT_TRUE(ColorNear(frame.At(x + 26, 80), cases[i].right, 2)) << cases[i].what;
        EXPECT_TRUE(ColorNear(frame.At(x + 16, 216), {255, 255, 255}, 0)) << cases[i].what;
    }
}

// A draw with no pixel centre inside the frame is left out; one reaching in by a pixel is not.
TEST_F(RenderDeviceTest, DrawsWhollyOutsideTheFrameAreLeftOut) {
    const float edge = static_cast<float>(SIZE);
    struct Case {
        const char* what;
        Affine2D quad;
        bool drawn;
        int x, y;  // a pixel it covers when drawn
    };
    const Case cases[] = {
        {"ends at the left edge", Affine2D{20, 0, 0, 20, -20, 100}, false, 0, 0},
        {"starts at the bottom edge", Affine2D{20, 0, 0, 20, 100, edge}, false, 0, 0},
        {"far right", Affine2D{20, 0, 0, 20, edge + 50, 10}, false, 0, 0},
        {"one pixel in on the left", Affine2D{20, 0, 0, 20, -19, 100}, true, 0, 110},
        {"one pixel in at the bottom", Affine2D{20, 0, 0, 20, 100, edge - 1}, true, 110, SIZE - 1},
        {"turned across the top right corner",
         Affine2D::Translation(edge, 0) * Affine2D::Rotation(45) * Affine2D::Scaling(40, 40) *
             Affine2D::Translation(-0.5f, -0.5f),
         true, SIZE - 2, 2},
    };
    device->BeginFrame(RenderColor(0, 0, 1));
    for (const Case& c : cases) {
        const std::uint64_t before = device->offscreenDraws();
        device->FillQuad(c.quad, RenderColor(1, 1, 0));
        EXPECT_EQ(device->offscreenDraws() == before, c.drawn) << c.what;
    }
    const RgbaImage frame = device->ReadPixels();
    for (const Case& c : cases) {
        if (c.drawn) {
            EXPECT_TRUE(ColorNear(frame.At(c.x, c.y), {255, 255, 0}, 0)) << c.what;
        }
    }
}

TEST_F(RenderDeviceTest, SavesTheFrameAsPngNowOrAtPresent) {
    device->BeginFrame(RenderColor(0.2f, 0.4f, 0.6f));
    device->FillRect(10, 20, 30, 40, RenderColor(1, 0.5f, 0));
    const std::string now = (dir / "now.png").string();
    ASSERT_TRUE(device->SavePng(now));
    const std::string later = (dir / "later.png").string();
    device->CaptureAtPresent(later);
    device->Present();
    EXPECT_EQ(device->FrameIndex(), 1u);

    for (const std::string& path : {now, later}) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << path << ": " << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->w, SIZE);
        RgbaImage image(rgba->w, rgba->h);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&image.pixels[static_cast<std::size_t>(y * rgba->w * 4)],
                        static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                        static_cast<std::size_t>(rgba->w * 4));
        SDL_FreeSurface(rgba);
        EXPECT_TRUE(ColorNear(image.At(20, 30), {255, 128, 0}, 1)) << path;
        EXPECT_TRUE(ColorNear(image.At(100, 100), {51, 102, 153}, 1)) << path;
        EXPECT_EQ(image.At(100, 100).a, 255);
    }

    LogCapture log;
    EXPECT_FALSE(device->SavePng((dir / "no-such-folder" / "x.png").string()));
    EXPECT_TRUE(log.Contains("no-such-folder"));
}

TEST_F(RenderDeviceTest, TexturesOutlivingTheDeviceAreLetGo) {
    SvgTextureCache cache(*device);
    const std::string path = WriteSvg("dot.svg", 10, 10, "<rect width='10' height='10'/>");
    Texture texture = device->Upload(SvgRasterizer::RasterizeSvg(path, 10, 10));
    ASSERT_TRUE(texture.Valid());
    cache.Get(path, 10, 10);
    device.reset();  // SDL frees both textures with the renderer; their owners must not again
}

// gcc says it builds with AddressSanitizer one way, clang another.
#if defined(__SANITIZE_ADDRESS__)
#define KEYHOLE_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEYHOLE_TEST_ASAN 1
#endif
#endif

#if !defined(KEYHOLE_TEST_ASAN)
// Resident memory in bytes, from the kernel's count of this process's pages.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
#endif

// An offscreen surface has no swap chain to hold the program back: unless Present waits for the
// frame before, Mesa keeps every frame not drawn yet with the textures it used, about a
// texture's worth a frame here. Counted in bytes, not timed.
TEST_F(RenderDeviceTest, PresentedFramesDoNotPileUp) {
#if defined(KEYHOLE_TEST_ASAN)
    GTEST_SKIP() << "the sanitizer keeps freed memory aside, so resident bytes say nothing";
#else
    PixelBuffer pixels;
    pixels.width = pixels.height = 256;
    pixels.pixels.assign(256 * 256, 0xFF336699u);
    auto frame = [&] {
        device->BeginFrame(RenderColor(0, 0, 0));
        // A texture made and dropped every frame, as changing text does.
        Texture texture = device->Upload(pixels);
        device->DrawQuad(texture, Affine2D::Scaling(256, 256));
        device->Present();
    };
    for (int i = 0; i < 50; ++i) frame();
    const std::size_t before = ResidentBytes();
    constexpr int FRAMES = 400;
    for (int i = 0; i < FRAMES; ++i) frame();
    const std::size_t grown = ResidentBytes() > before ? ResidentBytes() - before : 0;
    // Piling up would be FRAMES x 256 KiB = 100 MiB.
    EXPECT_LT(grown, std::size_t{16} << 20) << grown / 1024 << " KiB more after " << FRAMES;
#endif
}

}  // namespace
}  // namespace engine::test
