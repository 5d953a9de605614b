// The wiping brush: what it clears, what it counts and which part it marks for re-upload.
#include "engine/render/PixelEraser.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
constexpr RgbaPixel DIRT{90, 70, 50, 230};
}

TEST(PixelEraser, ClearsADiscOnceAndCountsIt) {
    DynamicPixels pixels(40, 30, DIRT);
    ASSERT_EQ(PixelEraser::CountVisible(pixels), 1200);
    pixels.TakeChanges();

    const int cleared = PixelEraser::EraseStroke(pixels, {20, 15}, {20, 15}, 5);
    EXPECT_NEAR(cleared, 79, 4);  // about pi x 5 x 5
    EXPECT_EQ(PixelEraser::CountVisible(pixels), 1200 - cleared);
    EXPECT_EQ(pixels.GetPixel(20, 15).a, 0);
    EXPECT_EQ(pixels.GetPixel(20, 21), DIRT);  // just outside
    EXPECT_EQ(pixels.GetPixel(26, 15), DIRT);
    // Only the disc's box goes to the renderer: rows counted from the top.
    const std::optional<PixelRegion> changed = pixels.TakeChanges();
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(*changed, (PixelRegion{15, 10, 10, 10}));

    // The same place again: nothing left to clear, nothing to upload.
    EXPECT_EQ(PixelEraser::EraseStroke(pixels, {20, 15}, {20, 15}, 5), 0);
    EXPECT_FALSE(pixels.changed());
}

TEST(PixelEraser, AStrokeLeavesNoGapsAndStaysInsideTheImage) {
    struct Case {
        const char* what;
        Vec2 from, to;
        float radius;
        int cleared;
    };
    const Case cases[] = {
        // A band 4 px high, 40 px long: no holes between the finger's two positions.
        {"across the image", {-10, 15}, {50, 15}, 2, 40 * 4},
        {"off the image", {-30, -30}, {-20, -20}, 3, 0},
        {"no brush", {5, 5}, {30, 20}, 0, 0},
        {"the whole image", {0, 15}, {40, 15}, 40, 1200},
    };
    for (const Case& c : cases) {
        DynamicPixels pixels(40, 30, DIRT);
        pixels.TakeChanges();
        EXPECT_EQ(PixelEraser::EraseStroke(pixels, c.from, c.to, c.radius), c.cleared) << c.what;
        EXPECT_EQ(PixelEraser::CountVisible(pixels), 1200 - c.cleared) << c.what;
        EXPECT_EQ(pixels.changed(), c.cleared > 0) << c.what;
    }
}

TEST(PixelEraser, ClearPixelsAreNotCountedAgain) {
    DynamicPixels pixels(10, 10, {});  // nothing to wipe
    pixels.SetPixel(5, 5, DIRT);
    pixels.TakeChanges();
    EXPECT_EQ(PixelEraser::CountVisible(pixels), 1);
    EXPECT_EQ(PixelEraser::EraseStroke(pixels, {0, 5.5f}, {10, 5.5f}, 1), 1);
    EXPECT_EQ(*pixels.TakeChanges(), (PixelRegion{5, 4, 1, 1}));
}
