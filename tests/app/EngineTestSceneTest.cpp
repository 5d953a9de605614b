// The engine test scene rendered headless as `keyhole --headless --screenshot` renders it (the
// picture in docs/screenshots/engine-scene.png): colours at chosen points, the half-transparent
// orb blended over what is behind it, and text where the texts are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/EngineTestScene.h"
#include "app/Settle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/RenderDevice.h"
#include "engine/render/sdl/SceneRenderer.h"

namespace keyhole {
namespace {

using namespace engine;

::testing::AssertionResult Near(Rgba8 a, Rgba8 e, int tolerance) {
    if (std::abs(a.r - e.r) > tolerance || std::abs(a.g - e.g) > tolerance ||
        std::abs(a.b - e.b) > tolerance)
        return ::testing::AssertionFailure()
               << "got (" << int{a.r} << ", " << int{a.g} << ", " << int{a.b} << ") expected ("
               << int{e.r} << ", " << int{e.g} << ", " << int{e.b} << ")";
    return ::testing::AssertionSuccess();
}

class EngineTestSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RenderDeviceOptions options;
        options.hidden = true;  // 540 x 960, the window's default
        device = RenderDevice::Create(options);
        ASSERT_NE(device, nullptr);
        renderer = std::make_unique<SceneRenderer>(*device);
        scene = std::make_unique<Scene>();
        scene->time().SetFixedStep(1.0f / 60.0f);
        renderer->Attach(*scene);
        testScene = std::make_unique<EngineTestScene>(*scene);
        const PixelSize out = device->OutputSize();
        Camera::main(*scene)->SetPixelSize(out.width, out.height);
        bool settled = false;
        frames = RunUntilSettled(*scene, settled);
        ASSERT_TRUE(settled);
    }
    void TearDown() override {
        if (renderer && scene) renderer->Detach(*scene);
        scene.reset();
    }
    RgbaImage Frame() {
        renderer->Draw(*scene);
        RgbaImage image = device->ReadPixels();
        device->Present();
        return image;
    }

    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<EngineTestScene> testScene;
    long frames = 0;
};

TEST_F(EngineTestSceneTest, SettlesWhenTheOpeningFadeIsDone) {
    // The fade takes 0.8 s (48 frames), then a quarter of a second of quiet; the turning key
    // goes on for ever and does not hold the start up.
    EXPECT_GE(frames, 48 + SettleWatch::QUIET_FRAMES - 1);
    EXPECT_LE(frames, 50 + SettleWatch::QUIET_FRAMES);
    EXPECT_FALSE(scene->Find("/Interface/Cover"));
}

TEST_F(EngineTestSceneTest, ChosenPointsShowTheirColours) {
    Frame();
    EXPECT_GT(renderer->stats().particles, 5);  // the sparkles by the orb
    EXPECT_EQ(renderer->stats().sprites, 8);
    EXPECT_EQ(renderer->stats().labels, 1);
    // Without them, so that no drifting spark lands on a point.
    scene->Find("Sparkles")->SetActive(false);
    const RgbaImage f = Frame();
    ASSERT_EQ(f.width, 540);
    ASSERT_EQ(f.height, 960);
    struct Point {
        const char* what;
        int x, y;
        Rgba8 expected;
    };
    const Point points[] = {
        {"wall", 470, 620, {166, 114, 76, 255}},
        {"door, upper panel", 230, 420, {185, 126, 66, 255}},
        {"door frame", 163, 600, {74, 44, 26, 255}},
        {"floor", 100, 790, {84, 51, 34, 255}},
        {"key, turned 30 degrees", 52, 311, {241, 206, 122, 255}},
        // A silver key (about 220 grey there) times the tint (0.45, 0.65, 1).
        {"key, tinted blue and scaled", 357, 236, {99, 145, 227, 255}},
        {"key, tinted green and small", 43, 443, {100, 212, 103, 255}},
        {"key, 40% opaque", 504, 443, {187, 143, 86, 255}},
        // #f6e6c8 at 92% over the floor: the canvas group's opacity.
        {"hint panel (92% opaque)", 60, 905, {232, 215, 186, 255}},
        {"hint panel border", 22, 880, {59, 36, 23, 255}},
    };
    for (const Point& p : points)
        EXPECT_TRUE(Near(f.At(p.x, p.y), p.expected, 6)) << p.what << " at " << p.x << "," << p.y;
}

TEST_F(EngineTestSceneTest, HalfTransparentOrbBlendsWithWhatIsBehind) {
    // The orb at half opacity is the mean of the orb at full opacity and of the scene without it.
    auto* orb = scene->Find("Orb")->GetComponent<SpriteRenderer>();
    auto* sparks = scene->Find("Sparkles");
    sparks->SetActive(false);
    const RgbaImage half = Frame();
    orb->color.a = 1;
    const RgbaImage full = Frame();
    orb->SetEnabled(false);
    const RgbaImage none = Frame();
    for (const auto& [x, y] : {std::pair{340, 700}, std::pair{405, 690}, std::pair{372, 640}}) {
        const Rgba8 a = full.At(x, y), b = none.At(x, y);
        const Rgba8 mean{static_cast<std::uint8_t>((a.r + b.r) / 2),
                         static_cast<std::uint8_t>((a.g + b.g) / 2),
                         static_cast<std::uint8_t>((a.b + b.b) / 2), 255};
        EXPECT_TRUE(Near(half.At(x, y), mean, 3)) << x << "," << y;
        EXPECT_FALSE(Near(a, b, 20)) << "the orb must differ from what is behind it";
    }
}

TEST_F(EngineTestSceneTest, TextsAreDrawnWhereTheyStand) {
    const RgbaImage f = Frame();
    // Light glyph pixels: many in the title and subtitle rows, in the door sign, in the panel's
    // dark text; none in the empty wall between the subtitles and the keys.
    auto count = [&](int x0, int y0, int x1, int y1, auto test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(f.At(x, y)) ? 1 : 0;
        return n;
    };
    auto light = [](Rgba8 c) { return c.r > 235 && c.g > 215 && c.b > 170; };
    auto dark = [](Rgba8 c) { return c.r < 110 && c.g < 80; };
    EXPECT_GT(count(100, 50, 440, 120, light), 2000);  // "Keyhole"
    EXPECT_GT(count(20, 140, 520, 165, light), 300);   // English subtitle
    EXPECT_GT(count(20, 172, 520, 200, light), 300);   // Russian subtitle
    EXPECT_GT(count(190, 435, 350, 505, light), 300);  // the door sign, in both languages
    EXPECT_GT(count(60, 850, 480, 912, dark), 800);    // the hints
    EXPECT_EQ(count(200, 205, 330, 330, light), 0);
}

}  // namespace
}  // namespace keyhole
