/*
 * Draws text on a device, reads the pixels back and compares the bounds of the lit ones with the
 * sizes the renderer measured. The drawing tests depend on one order: clear to black with
 * BeginFrame, Draw, ReadPixels, then FindInk. The cache tests look at texture addresses and entry
 * counts instead, and use Present to let entries age by a frame.
 */
#include "engine/render/sdl/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RenderTestSupport.h"

namespace engine::test {
namespace {

// Bounds of the pixels that differ from the black background.
struct Ink {
    // The minimums start at 1048576 and the maximums at -1, so the first lit pixel replaces all
    // four. Without ink Width() is -1048576, so test count before trusting the bounds.
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1, count = 0, matching = 0;
    // Both bounds are inclusive, hence the + 1: ink from 20 to 29 is 10 wide.
    int Width() const { return maxX - minX + 1; }
    int Height() const { return maxY - minY + 1; }
};

Ink FindInk(const RgbaImage& frame, Rgba8 color) {
    Ink ink;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Rgba8 p = frame.At(x, y);
            // Very faint edge pixels count as background: (19, 20, 20) sums to 59 and is skipped,
            // (20, 20, 20) is kept.
            if (p.r + p.g + p.b < 60) continue;
            ++ink.count;
            // Blended glyph edges widen the bounds but rarely come within 12 of the colour, so
            // matching mostly counts fully covered pixels.
            if (ColorNear(p, color, 12)) ++ink.matching;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    }
    return ink;
}

using TextRendererTest = RenderTest;

TEST_F(TextRendererTest, FindsDejaVuSansWithCyrillic) {
    TextRenderer text(*device);
    ASSERT_TRUE(text.Ok());
    EXPECT_EQ(text.FontFamily(), "DejaVu Sans");
    EXPECT_NE(text.FontPath().find("DejaVuSans"), std::string::npos) << text.FontPath();
    EXPECT_TRUE(text.HasGlyph(U'A'));
    EXPECT_TRUE(text.HasGlyph(U'Ж'));
    // ё is U+0451, outside the unbroken А to я range, so a font check on Ж alone would not cover
    // it.
    EXPECT_TRUE(text.HasGlyph(U'ё'));
}

TEST_F(TextRendererTest, DrawsEnglishAndRussianInTheirColourInsideTheirBox) {
    TextRenderer text(*device);
    const TextStyle style{.pixelSize = 28};
    const Rgba8 gold{255, 204, 51};
    for (const char* line : {"Hello, world", "Привет, мир", "Ёжик в тумане"}) {
        const PixelSize size = text.Measure(line, style);
        EXPECT_GT(size.width, 100) << line;
        EXPECT_GE(size.height, 28) << line;
        device->BeginFrame(RenderColor(0, 0, 0));
        // With no pivot given, the translation places the top left corner of the box, so the ink
        // must lie right of 20 and below 100.
        text.Draw(line, style, Affine2D::Translation(20, 100),
                  RenderColor::FromBytes(255, 204, 51));
        const Ink ink = FindInk(device->ReadPixels(), gold);
        EXPECT_GT(ink.matching, 150) << line;
        EXPECT_GE(ink.minX, 20) << line;
        // The last ink pixel is inclusive, so this leaves one pixel of slack: a box 100 wide
        // covers 20 to 119 and 120 still passes.
        EXPECT_LE(ink.maxX, 20 + size.width) << line;
        EXPECT_GE(ink.minY, 100) << line;
        EXPECT_LE(ink.maxY, 100 + size.height) << line;
    }
}

TEST_F(TextRendererTest, WrapsToTheWidthAndAlignsInsideIt) {
    TextRenderer text(*device);
    const TextStyle wrapped{.pixelSize = 20, .wrapWidth = 120};
    const PixelSize one = text.Measure("short", wrapped);
    const PixelSize many = text.Measure("several words that cannot fit on one line", wrapped);
    EXPECT_LE(many.width, 120);
    // The height of the single word serves as the line height, so the long text must take at least
    // three lines.
    EXPECT_GE(many.height, 3 * one.height);
    // The box keeps the full wrap width even when the word is narrower; alignment moves the text
    // within that room.
    EXPECT_EQ(text.BoxSize("short", wrapped).width, 120);
    EXPECT_GE(text.Measure("one\ntwo", {.pixelSize = 20}).height, 2 * one.height);

    // The 200 px box starts at x = 28.
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        const TextStyle style{.pixelSize = 24, .wrapWidth = 200, .align = align};
        device->BeginFrame(RenderColor(0, 0, 0));
        text.Draw("Hi", style, Affine2D::Translation(28, 100), RenderColor::White());
        const Ink ink = FindInk(device->ReadPixels(), {255, 255, 255});
        // Stops here on an empty frame, because the starting bounds would satisfy some checks
        // below, such as maxX < 128.
        ASSERT_GT(ink.count, 0);
        switch (align) {
            case TextAlign::Left:
                // The box runs from 28 to 228 with its middle at 128. The 6 px allow for the empty
                // margin beside a glyph.
                EXPECT_LE(ink.minX, 28 + 6);
                EXPECT_LT(ink.maxX, 128);
                break;
            case TextAlign::Center:
                EXPECT_NEAR((ink.minX + ink.maxX) / 2.0f, 128, 4);
                break;
            case TextAlign::Right:
                EXPECT_GE(ink.maxX, 228 - 6);
                EXPECT_GT(ink.minX, 128);
                break;
        }
    }
}

TEST_F(TextRendererTest, TextTurnsAndScalesWithItsTransform) {
    TextRenderer text(*device);
    const TextStyle style{.pixelSize = 24};
    const PixelSize size = text.Measure("Label", style);
    // A world label turned a quarter and stretched twice along its baseline, centred.
    device->BeginFrame(RenderColor(0, 0, 0));
    // The rightmost factor applies first: stretch along the baseline, turn, then move. The pivot
    // {0.5, 0.5} puts the middle of the box at (128, 128).
    text.Draw("Label", style,
              Affine2D::Translation(128, 128) * Affine2D::Rotation(90) * Affine2D::Scaling(2, 1),
              RenderColor::White(), {0.5f, 0.5f});
    const Ink ink = FindInk(device->ReadPixels(), {255, 255, 255});
    // After the quarter turn the doubled text width runs down the screen and the unscaled line
    // height runs across it. The check passes for a turn in either direction.
    EXPECT_GT(ink.Height(), 2 * size.width - 30);
    EXPECT_LT(ink.Width(), size.height + 2);
    EXPECT_NEAR((ink.minY + ink.maxY) / 2.0f, 128, 6);
    EXPECT_NEAR((ink.minX + ink.maxX) / 2.0f, 128, 6);
}

TEST_F(TextRendererTest, CachesPerStringAndStyleAndDropsTheLeastRecent) {
    TextRendererOptions options;
    options.maxEntries = 2;
    options.maxIdleFrames = 3;
    TextRenderer text(*device, options);
    const TextStyle small{.pixelSize = 16}, large{.pixelSize = 32};
    const Texture* first = &text.Get("one", small);
    // The same address means the entry was reused, while another pixel size is a separate entry.
    EXPECT_EQ(&text.Get("one", small), first);
    EXPECT_NE(&text.Get("one", large), first);
    EXPECT_FALSE(text.Get("", small).Valid());
    device->Present();
    text.Get("one", small);  // keeps "one" at 16 fresh
    device->Present();
    text.Get("two", small);  // over the limit: "one" at 32 was drawn longest ago
    EXPECT_EQ(text.Count(), 2u);
    EXPECT_EQ(&text.Get("one", small), first);

    // Five frames without a Get exceed the idle limit of 3, so Trim drops both entries.
    for (int frame = 0; frame < 5; ++frame) device->Present();
    text.Trim();
    EXPECT_EQ(text.Count(), 0u);
}

// A best fit measures a text at several sizes and draws one: the sizes only tried leave soon,
// and fonts past the few kept open close and reopen the same.
TEST_F(TextRendererTest, TriedSizesAndFontsDoNotPileUp) {
    TextRendererOptions options;
    options.maxIdleFrames = 100;
    // The two idle limits lie far apart so that the four frames below pass the one for measured
    // entries but not the one for drawn entries.
    options.maxMeasuredIdleFrames = 2;
    options.maxFonts = 2;
    TextRenderer text(*device, options);
    auto inkWidth = [&](int pixelSize) {
        device->BeginFrame(RenderColor(0, 0, 0));
        text.Draw("Keyhole", {.pixelSize = pixelSize}, Affine2D::Translation(10, 100),
                  RenderColor::White());
        return FindInk(device->ReadPixels(), {255, 255, 255}).Width();
    };
    const int first = inkWidth(20);
    for (int size : {12, 16, 24, 28, 32}) text.Measure("Keyhole", {.pixelSize = size});
    EXPECT_LE(text.FontCount(), 2u);
    EXPECT_EQ(inkWidth(20), first);  // its font was closed and opened again
    // One drawn size, 20, and five measured ones; drawing 20 again adds no entry.
    EXPECT_EQ(text.Count(), 6u);

    for (int frame = 0; frame < 4; ++frame) {
        device->Present();
        text.Trim();
    }
    EXPECT_EQ(text.Count(), 1u);  // the drawn one
    EXPECT_EQ(text.Measure("Keyhole", {.pixelSize = 20}).width,
              text.Get("Keyhole", {.pixelSize = 20}).Width());
}

}  // namespace
}  // namespace engine::test
