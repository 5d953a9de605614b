// Draws one frame with every kind of drawable and writes it to the build folder, so a person
// can look at what the backend makes (build-*/render_sdl_scene.png).
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/sdl/DynamicTexture.h"
#include "engine/render/sdl/SvgTextureCache.h"
#include "engine/render/sdl/TextRenderer.h"

namespace engine::test {
namespace {

using SceneScreenshotTest = RenderTest;

// Only the saved file's size and two pixels are checked at the end; the rest of the scene is for
// the eye. Later draws cover earlier ones, so the order of the calls matters.
TEST_F(SceneScreenshotTest, WritesTheWholeSceneAsPng) {
    const std::string key = WriteSvg(
        "key.svg", 100, 100,
        "<defs><linearGradient id='g' x1='0' x2='1'><stop offset='0' stop-color='#ffd54a'/>"
        "<stop offset='1' stop-color='#c8871e'/></linearGradient></defs>"
        "<circle cx='30' cy='50' r='22' fill='url(#g)'/><circle cx='30' cy='50' r='9' "
        "fill='#000' fill-opacity='0'/><rect x='48' y='44' width='46' height='12' rx='4' "
        "fill='url(#g)'/><rect x='78' y='56' width='8' height='16' fill='url(#g)'/>");
    const std::string glass = WriteSvg(
        "glass.svg", 100, 100, "<circle cx='50' cy='50' r='48' fill='#ff3040' opacity='0.5'/>");
    const std::string panel =
        WriteSvg("panel.svg", 40, 40,
                 "<rect width='40' height='40' rx='10' fill='#6a3f1f'/>"
                 "<rect x='8' y='8' width='24' height='24' rx='4' fill='#f3e2c0'/>");
    SvgTextureCache cache(*device);
    TextRenderer text(*device);
    DynamicTexture dirt(*device, 32, 32, {90, 70, 40, 230});
    // Alpha 0 opens a window in rows 10 to 21 and columns 4 to 27, which the pixel check at (40,
    // 215) looks through.
    for (int y = 10; y < 22; ++y)
        for (int x = 4; x < 28; ++x) dirt.Pixels().Set(x, y, {90, 70, 40, 0});  // a wiped stripe
    dirt.MarkChanged();

    device->BeginFrame(RenderColor::FromBytes(40, 90, 140));
    device->DrawSliced(cache.Get(panel, 40, 40), Affine2D::Translation(8, 8), 240, 56,
                       {12, 12, 12, 12});
    // Read from the right: the unit quad is first centred on the origin, so scaling to 110 by 60
    // and turning happen about its middle, which then lands on (70, 130).
    const Affine2D keyAt = Affine2D::Translation(70, 130) * Affine2D::Rotation(-30) *
                           Affine2D::Scaling(110, 60) * Affine2D::Translation(-0.5f, -0.5f);
    device->DrawQuad(cache.Get(key, keyAt.ScaleX(), keyAt.ScaleY()), keyAt);
    device->DrawQuad(cache.Get(key, 60, 60),
                     Affine2D::Translation(150, 80) * Affine2D::Scaling(60, 60),
                     RenderColor(0.4f, 1, 0.6f));
    // Spans x 150 to 240 and y 100 to 190, so it overlaps the lower part of the tinted key and
    // shows half opaque art blending over another sprite.
    device->DrawQuad(cache.Get(glass, 90, 90),
                     Affine2D::Translation(150, 100) * Affine2D::Scaling(90, 90));
    device->DrawQuad(cache.Get((dir / "missing.svg").string(), 40, 40),
                     Affine2D::Translation(200, 200) * Affine2D::Scaling(40, 40));
    device->DrawQuad(dirt.Upload(), Affine2D::Translation(12, 190) * Affine2D::Scaling(56, 56));
    device->FillRect(0, 236, 256, 20, RenderColor(0, 0, 0, 0.6f));
    // (128, 36) is the middle of the panel, which starts at (8, 8) and is 240 by 56.
    text.Draw("Keyhole", {.pixelSize = 22, .bold = true}, Affine2D::Translation(128, 36),
              RenderColor(0.3f, 0.15f, 0.05f), {0.5f, 0.5f});
    text.Draw("Привет, мир!", {.pixelSize = 16}, Affine2D::Translation(128, 246),
              RenderColor::White(), {0.5f, 0.5f});
    text.Draw("Tilted label", {.pixelSize = 14},
              Affine2D::Translation(110, 215) * Affine2D::Rotation(-20), RenderColor(1, 1, 0.6f),
              {0.5f, 0.5f});

    const RgbaImage frame = device->ReadPixels();
    const std::string path = std::string(KEYHOLE_BINARY_DIR) + "/render_sdl_scene.png";
    ASSERT_TRUE(device->SavePng(path));
    // Loading the file back shows that it decodes as a picture. The surface is the test's to free,
    // and the null check must come before its size is read.
    SDL_Surface* saved = IMG_Load(path.c_str());
    ASSERT_NE(saved, nullptr) << IMG_GetError();
    EXPECT_EQ(saved->w, SIZE);
    EXPECT_EQ(saved->h, SIZE);
    SDL_FreeSurface(saved);
    // The point is 28 right and 25 down from the quad's corner (12, 190); at 56 / 32 = 1.75 pixels
    // a texel that is texel (16, 14), inside the stripe.
    EXPECT_TRUE(ColorNear(frame.At(40, 215), {40, 90, 140}, 2));   // through the wiped stripe
    EXPECT_TRUE(ColorNear(frame.At(205, 205), {255, 0, 255}, 4));  // the placeholder
}

}  // namespace
}  // namespace engine::test
