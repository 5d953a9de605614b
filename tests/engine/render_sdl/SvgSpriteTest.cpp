/*
 * Checks that SVG art ends up as the right pixels on screen, from rasterising through texture
 * lookup to drawing. The drawing tests write small SVG files, get a texture from a cache of their
 * own, draw it over a known background and compare single pixels of the frame read back. The cache
 * hands out references, so it has to outlive the drawing that uses them. The band test needs no
 * device: it compares two buffers straight from the rasteriser. Tolerances are a few levels, to
 * leave room for rounding and filtering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "RenderTestSupport.h"
#include "engine/render/sdl/SvgRasterizer.h"
#include "engine/render/sdl/SvgTextureCache.h"

namespace engine::test {
namespace {

// Four coloured quarters, so position, rotation and mirroring all show.
constexpr const char* QUARTERS =
    "<rect x='0' y='0' width='50' height='50' fill='#ff0000'/>"
    "<rect x='50' y='0' width='50' height='50' fill='#00ff00'/>"
    "<rect x='0' y='50' width='50' height='50' fill='#0000ff'/>"
    "<rect x='50' y='50' width='50' height='50' fill='#ffff00'/>";

// One placement of the sprite. The name becomes part of the test's name, so gtest needs it unique
// within the suite and free of spaces and punctuation.
struct TransformCase {
    const char* name;
    Affine2D transform;  // maps the unit quad to screen pixels
};

// Moves the unit quad's middle to the origin first, so that scaling and rotation pivot there, and
// then to (x, y). Centred(128, 128, 0, 100, 100) sends (0.25, 0.25) to (103, 103).
Affine2D Centred(float x, float y, float degrees, float sx, float sy) {
    return Affine2D::Translation(x, y) * Affine2D::Rotation(degrees) * Affine2D::Scaling(sx, sy) *
           Affine2D::Translation(-0.5f, -0.5f);
}

class SpriteTransformTest : public RenderTest,
                            public ::testing::WithParamInterface<TransformCase> {};

// Uses the same matrix twice, once to draw and once to predict where points of the art land, so
// the device must agree with Affine2D::Apply.
TEST_P(SpriteTransformTest, QuartersLandWhereTheAffineSendsThem) {
    const Affine2D& m = GetParam().transform;
    SvgTextureCache cache(*device);
    const Texture& texture =
        cache.Get(WriteSvg("quarters.svg", 100, 100, QUARTERS), m.ScaleX(), m.ScaleY());
    device->BeginFrame(RenderColor(0, 0, 0));
    device->DrawQuad(texture, m);
    const RgbaImage frame = device->ReadPixels();

    // The first four points are the middles of the quarters, well away from blended edges. The
    // last four lie 0.12 outside each side, where the black background must be untouched; even on
    // the 70 pixel side that is 8.4 pixels clear.
    const struct {
        float u, v;
        Rgba8 color;
    } samples[] = {{0.25f, 0.25f, {255, 0, 0}}, {0.75f, 0.25f, {0, 255, 0}},
                   {0.25f, 0.75f, {0, 0, 255}}, {0.75f, 0.75f, {255, 255, 0}},
                   {-0.12f, 0.5f, {0, 0, 0}},   {1.12f, 0.5f, {0, 0, 0}},
                   {0.5f, -0.12f, {0, 0, 0}},   {0.5f, 1.12f, {0, 0, 0}}};
    for (const auto& s : samples) {
        // In the upright case (0.75, 0.25) becomes (153, 103), which must be green.
        const Point2F p = m.Apply(s.u, s.v);
        EXPECT_TRUE(ColorNear(PixelAt(frame, p), s.color, 6))
            << "at uv (" << s.u << ", " << s.v << ") -> (" << p.x << ", " << p.y << ")";
    }
}

// The negative width in the third case mirrors the art. The last case is built by hand because
// Centred cannot express a shear.
INSTANTIATE_TEST_SUITE_P(
    Transforms, SpriteTransformTest,
    ::testing::Values(TransformCase{"Upright", Centred(128, 128, 0, 100, 100)},
                      TransformCase{"RotatedAndStretched", Centred(128, 128, 30, 180, 70)},
                      TransformCase{"QuarterTurnMirrored", Centred(128, 128, 90, -160, 90)},
                      TransformCase{"ShearedByAParent", Affine2D::Translation(40, 60) *
                                                            Affine2D::Shear(0.6f, 0.2f) *
                                                            Affine2D::Scaling(110, 120)}),
    [](const auto& param) { return std::string(param.param.name); });

using SvgSpriteTest = RenderTest;

// The tint multiplies the art's colour, its alpha scales the art's opacity, and the background
// fills what remains.
TEST_F(SvgSpriteTest, TintAndOpacityBlendAsPremultipliedColour) {
    SvgTextureCache cache(*device);
    const std::string white =
        WriteSvg("white.svg", 100, 100, "<rect width='100' height='100' fill='#ffffff'/>");
    const std::string halfRed = WriteSvg(
        "half.svg", 100, 100, "<rect width='100' height='100' fill='#ff0000' opacity='0.5'/>");
    // For "tinted half opaque", white times the tint at half strength gives (128, 64, 0), and half
    // of the blue ground adds 128 to blue. For "half transparent art faded", 0.5 times 0.5 leaves
    // a quarter of the red, 64, over three quarters of the blue, 191.
    const struct {
        const char* name;
        std::string path;
        RenderColor tint;
        Rgba8 expected;  // over a blue background
    } cases[] = {
        {"tinted", white, {1, 0.5f, 0.25f, 1}, {255, 128, 64}},
        {"tinted half opaque", white, {1, 0.5f, 0, 0.5f}, {128, 64, 128}},
        {"half transparent art", halfRed, RenderColor::White(), {128, 0, 128}},
        {"half transparent art faded", halfRed, {1, 1, 1, 0.5f}, {64, 0, 191}},
        {"fully faded", white, {1, 1, 1, 0}, {0, 0, 255}},
    };
    for (const auto& c : cases) {
        device->BeginFrame(RenderColor(0, 0, 1));
        device->DrawQuad(cache.Get(c.path, 200, 200), Centred(128, 128, 0, 200, 200), c.tint);
        const RgbaImage frame = device->ReadPixels();
        EXPECT_TRUE(ColorNear(frame.At(128, 128), c.expected, 3)) << c.name;
    }
}

TEST_F(SvgSpriteTest, SourceRegionFillsTheWholeQuad) {
    SvgTextureCache cache(*device);
    const Texture& texture = cache.Get(WriteSvg("quarters.svg", 100, 100, QUARTERS), 256, 256);
    device->BeginFrame(RenderColor(0, 0, 0));
    // The quad covers x 0 to 256 while u runs only from 0.5 to 1, so pixel 30 reads u of about
    // 0.56. Were the region ignored, the left samples would be red and blue instead of green and
    // yellow.
    device->DrawQuad(texture, Affine2D::Scaling(256, 256), RenderColor::White(),
                     UvRect{0.5f, 0, 1, 1});  // the right column only
    const RgbaImage frame = device->ReadPixels();
    EXPECT_TRUE(ColorNear(frame.At(30, 60), {0, 255, 0}, 4));
    EXPECT_TRUE(ColorNear(frame.At(220, 60), {0, 255, 0}, 4));
    EXPECT_TRUE(ColorNear(frame.At(30, 200), {255, 255, 0}, 4));
}

TEST_F(SvgSpriteTest, MagnifiedEdgesHaveNoDarkFringe) {
    // A white disc made small and drawn ten times larger over a pale yellow ground: filtering
    // spreads its edge over many pixels, and each must lie between the disc and the ground.
    SvgTextureCache cache(*device);
    const std::string disc =
        WriteSvg("disc.svg", 20, 20, "<circle cx='10' cy='10' r='8' fill='#ffffff'/>");
    const Texture& texture = cache.Get(disc, 20, 20);
    // Guards the premise: with at most 32 texels over 240 pixels, the art is magnified at least
    // 7.5 times.
    ASSERT_LE(texture.Width(), 32);
    device->BeginFrame(RenderColor::FromBytes(255, 255, 150));
    device->DrawQuad(texture, Centred(128, 128, 0, 240, 240));
    const RgbaImage frame = device->ReadPixels();
    // Without this, a disc that was never drawn would pass the scan below, since the bare ground
    // is bright as well.
    EXPECT_TRUE(ColorNear(frame.At(128, 128), {255, 255, 255}, 1));  // the disc is there
    int darkest = 255;
    // Red and green are 255 in both the disc and the ground, so any drop comes from the edge
    // blending towards black. Blue is left out because it rightly varies between 150 and 255.
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            darkest = std::min({darkest, int{frame.At(x, y).r}, int{frame.At(x, y).g}});
    EXPECT_GE(darkest, 252);
}

TEST_F(SvgSpriteTest, MissingOrBrokenArtIsLoggedAndDrawnAsAPlaceholder) {
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing", (dir / "no-such-sprite.svg").string()},
        {"broken", WriteFile("broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect")},
    };
    for (const auto& c : cases) {
        // The capture has to exist before Get, which is what logs the failure.
        LogCapture log;
        SvgTextureCache cache(*device);
        const Texture& texture = cache.Get(c.path, 200, 200);
        ASSERT_TRUE(texture.Valid()) << c.name;
        EXPECT_TRUE(log.Contains(c.path)) << c.name;
        device->BeginFrame(RenderColor(1, 1, 1));
        // The box runs from 28 to 228, so the samples below are 12 and 62 pixels in from its left
        // edge.
        device->DrawQuad(texture, Centred(128, 128, 0, 200, 200));
        const RgbaImage frame = device->ReadPixels();
        // Checker: magenta top-left square, black next to it.
        EXPECT_TRUE(ColorNear(frame.At(40, 40), {255, 0, 255}, 4)) << c.name;
        EXPECT_TRUE(ColorNear(frame.At(90, 40), {0, 0, 0}, 4)) << c.name;

        // A second capture, so that the message logged through the cache cannot satisfy the check
        // on the direct call. The odd 16 by 8 size shows that a placeholder keeps the size asked
        // for.
        LogCapture direct;
        const PixelBuffer buffer = SvgRasterizer::RasterizeSvg(c.path, 16, 8);
        EXPECT_TRUE(buffer.placeholder) << c.name;
        EXPECT_EQ(buffer.width, 16);
        EXPECT_EQ(buffer.height, 8);
        EXPECT_TRUE(direct.Contains(c.path)) << c.name;
    }
}

// A large picture is drawn in bands on several threads; every pixel must be within a level of
// the one drawing it whole gives, at band edges too (gradients, a repeated pattern, strokes and
// a rotated translucent group cross them), for any split of the rows. (A band drawn on a
// surface of its own size shifted the pattern by up to 55 levels.)
TEST(SvgRasterizerBands, DrawTheSamePixelsAsOnePiece) {
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='800'><defs>"
        "<radialGradient id='g' cx='400' cy='300' r='620' gradientUnits='userSpaceOnUse'>"
        "<stop offset='0' stop-color='#5A3A26'/><stop offset='1' stop-color='#150E0B'/>"
        "</radialGradient><pattern id='p' width='80' height='80' patternUnits='userSpaceOnUse'>"
        "<rect x='38' width='4' height='80' fill='#FFF0C4' opacity='0.4'/>"
        "<path d='M0 40 l10 -10 l10 10 l-10 10 Z' fill='#FFF0C4' opacity='0.6'/></pattern>"
        "</defs><rect width='800' height='800' fill='url(#g)'/>"
        "<rect width='800' height='800' fill='url(#p)'/>"
        "<g transform='rotate(17 400 400)' opacity='0.7'>"
        "<ellipse cx='400' cy='390' rx='300' ry='121' fill='none' stroke='#3a9' "
        "stroke-width='13.3'/><path d='M90 700 C 300 100 500 900 710 300' stroke='#fe8' "
        "stroke-width='5' fill='none'/></g></svg>";
    const struct {
        // 601 rows do not divide by 4, nor 5 by 2, so those bands cannot all be equal. The 80 unit
        // pattern tile is 102.4 pixels at 1024, so its repeats do not fall on whole pixels.
        int width, height, bands;
    } cases[] = {{1024, 1024, 4}, {1023, 777, 3}, {600, 601, 4}, {700, 5, 2}};
    for (const auto& c : cases) {
        const PixelBuffer whole =
            SvgRasterizer::RasterizeSvgData(svg, "bands.svg", c.width, c.height, 1);
        const PixelBuffer banded =
            SvgRasterizer::RasterizeSvgData(svg, "bands.svg", c.width, c.height, c.bands);
        // Two placeholders could match each other and prove nothing, so the reference must be real
        // art. The size checks after it stop the test before the loop indexes both buffers with
        // one counter.
        ASSERT_FALSE(whole.placeholder);
        ASSERT_EQ(banded.width, c.width);
        ASSERT_EQ(banded.height, c.height);
        EXPECT_FALSE(banded.placeholder);
        // Pixman may round a gradient a level apart where a band starts; nothing more.
        int differing = 0, worst = 0;
        for (std::size_t i = 0; i < whole.pixels.size(); ++i) {
            if (whole.pixels[i] == banded.pixels[i]) continue;
            ++differing;
            // Channels are compared one byte at a time, because the difference of whole words says
            // nothing about colour: 0x0100 and 0x00FF are 1 apart as numbers, yet one channel
            // differs by 255.
            for (int shift = 0; shift < 32; shift += 8)
                worst =
                    std::max(worst, std::abs(static_cast<int>((whole.pixels[i] >> shift) & 255) -
                                             static_cast<int>((banded.pixels[i] >> shift) & 255)));
        }
        EXPECT_LE(worst, 1) << c.width << "x" << c.height << " in " << c.bands << " bands";
        // Fewer than one pixel in a hundred may differ: at most 34 of the 3500 in the 700 by 5
        // case.
        EXPECT_LT(differing, static_cast<int>(whole.pixels.size() / 100))
            << c.width << "x" << c.height << " in " << c.bands << " bands";
    }
}

TEST_F(SvgSpriteTest, SlicedSpriteKeepsItsBordersWhileTheMiddleStretches) {
    // 40x40 art: a 10 px red frame around green.
    const std::string frameArt =
        WriteSvg("frame.svg", 40, 40,
                 "<rect width='40' height='40' fill='#ff0000'/>"
                 "<rect x='10' y='10' width='20' height='20' fill='#00ff00'/>");
    SvgTextureCache cache(*device);
    const Texture& texture = cache.Get(frameArt, 40, 40);
    // The reference size is the art's own, whatever size it was rasterised at, and the 10 pixel
    // borders below are meant in those units.
    EXPECT_FLOAT_EQ(texture.ReferenceWidth(), 40);

    const Affine2D at = Affine2D::Translation(28, 98);  // box 200x60 from (28, 98)
    const Rgba8 red{255, 0, 0}, green{0, 255, 0};
    // With borders of 10, the frame stays 10 pixels wide and only the middle grows, to 180, so 15
    // pixels in is already green. Without borders everything stretches 200 / 40 = 5 times across,
    // the frame becomes 50 wide, and 30 pixels in is still red.
    const struct {
        const char* name;
        SliceBorders borders;
        int x, y;
        Rgba8 expected;
    } cases[] = {
        {"left border", {10, 10, 10, 10}, 28 + 5, 128, red},
        {"just inside left", {10, 10, 10, 10}, 28 + 15, 128, green},
        {"right border", {10, 10, 10, 10}, 28 + 195, 128, red},
        {"just inside right", {10, 10, 10, 10}, 28 + 185, 128, green},
        {"top border", {10, 10, 10, 10}, 128, 98 + 5, red},
        {"just under top", {10, 10, 10, 10}, 128, 98 + 15, green},
        {"plain stretch widens the frame", {}, 28 + 30, 128, red},
        {"plain stretch keeps the middle", {}, 128, 128, green},
    };
    for (const auto& c : cases) {
        device->BeginFrame(RenderColor(0, 0, 0));
        device->DrawSliced(texture, at, 200, 60, c.borders);
        EXPECT_TRUE(ColorNear(device->ReadPixels().At(c.x, c.y), c.expected, 8)) << c.name;
    }
}

}  // namespace
}  // namespace engine::test
