/*
 * Checks a texture whose pixels are edited in memory and reach the screen in a separate step.
 * Edits go through Pixels(), MarkChanged() records what to send, and Upload() sends it when the
 * texture is next drawn. Each check draws a frame and reads the screen back, so an edit that was
 * never marked shows up as the old picture.
 */
#include "engine/render/sdl/DynamicTexture.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/sdl/SvgRasterizer.h"

namespace engine::test {
namespace {

class DynamicTextureTest : public RenderTest {
protected:
    // The blue background shows through wherever the texture is clear. The quad covers 256 x 256
    // pixels, so one texel of a 16 x 16 texture covers 16 x 16 of them.
    RgbaImage Draw(DynamicTexture& texture) {
        device->BeginFrame(RenderColor(0, 0, 1));
        device->DrawQuad(texture.Upload(), Affine2D::Scaling(256, 256));
        return device->ReadPixels();
    }
};

TEST_F(DynamicTextureTest, EditsShowOnlyOnceMarkedChanged) {
    DynamicTexture dirt(*device, 16, 16, {255, 0, 0, 255});
    EXPECT_TRUE(ColorNear(Draw(dirt).At(128, 128), {255, 0, 0}, 0));

    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) dirt.Pixels().Set(x, y, {0, 255, 0, 255});
    EXPECT_TRUE(ColorNear(Draw(dirt).At(128, 128), {255, 0, 0}, 0));  // not uploaded yet
    dirt.MarkChanged();
    EXPECT_TRUE(ColorNear(Draw(dirt).At(128, 128), {0, 255, 0}, 0));
    EXPECT_FALSE(dirt.Changed());

    // Wipe the left half clear and half-wipe the right, marking only that region.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            dirt.Pixels().Set(x, y, {0, 255, 0, static_cast<std::uint8_t>(x < 8 ? 0 : 128)});
    dirt.MarkChanged({0, 0, 16, 16});
    const RgbaImage frame = Draw(dirt);
    EXPECT_TRUE(ColorNear(frame.At(40, 128), {0, 0, 255}, 0));
    // x = 216 falls in texel 13, with alpha 128: green 255 x 128 / 255 = 128 over blue 127.
    EXPECT_TRUE(ColorNear(frame.At(216, 128), {0, 128, 127}, 2));

    // A region mark uploads only that region.
    dirt.Pixels().Set(0, 0, {255, 255, 255, 255});
    dirt.Pixels().Set(15, 15, {255, 255, 255, 255});
    dirt.MarkChanged({0, 0, 1, 1});
    const RgbaImage partial = Draw(dirt);
    EXPECT_TRUE(ColorNear(partial.At(4, 4), {255, 255, 255}, 0));
    // Texel 15 was edited but lies outside the marked region, so the screen keeps its earlier
    // half-clear green.
    EXPECT_TRUE(ColorNear(partial.At(252, 252), {0, 128, 127}, 2));
}

TEST_F(DynamicTextureTest, StartsFromRasterisedArt) {
    const std::string path = WriteSvg("dirt.svg", 32, 32,
                                      "<rect width='32' height='32' fill='#804000' "
                                      "fill-opacity='0.5'/>");
    DynamicTexture dirt(*device, 32, 32);
    dirt.Load(SvgRasterizer::RasterizeSvg(path, 32, 32));
    const Rgba8 texel = dirt.Pixels().At(5, 5);
    EXPECT_NEAR(texel.r, 128, 2);  // straight alpha again
    EXPECT_NEAR(texel.g, 64, 2);
    EXPECT_NEAR(texel.a, 128, 1);
    EXPECT_TRUE(ColorNear(Draw(dirt).At(128, 128), {64, 32, 128}, 2));

    LogCapture log;
    // An 8 x 8 picture does not fit the 32 x 32 texture: the load is refused with a log entry, and
    // the earlier pixels stay.
    dirt.Load(SvgRasterizer::RasterizeSvg(path, 8, 8));
    EXPECT_TRUE(log.Contains("dirt.svg"));
    EXPECT_EQ(dirt.Pixels().At(5, 5), texel);
}

}  // namespace
}  // namespace engine::test
