// Room 060: the mud's wiping. One scrub takes the brush's alpha off the mud around the finger,
// never below clear and never touching the colour; brush pixels past the picture's edge land on
// the edge pixels. In the room only the wet sponge wipes: the dry one scrubs with the same sound
// and leaves the mud as it was; the sound comes back every half second of scrubbing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/DynamicPixels.h"
#include "game/Levels/Level060/Level060Dirt.h"

using namespace roomstest;

namespace {

std::vector<int> Room060Alphas(const engine::DynamicPixels& pixels) {
    std::vector<int> alphas;
    for (int y = pixels.height() - 1; y >= 0; --y)
        for (int x = 0; x < pixels.width(); ++x) alphas.push_back(pixels.GetPixel(x, y).a);
    return alphas;
}

long Room060Cover(const engine::DynamicPixels& pixels) {
    long sum = 0;
    for (int a : Room060Alphas(pixels)) sum += a;
    return sum;
}

}  // namespace

TEST(Room060, AScrubTakesTheBrushAlphaOffAndClampsAtTheEdges) {
    // A 4 x 3 mud of alpha 200 under a 3 x 3 brush: 60 at the rim, 255 in the middle.
    engine::DynamicPixels brush(3, 3, {255, 255, 255, 60});
    brush.SetPixel(1, 1, {255, 255, 255, 255});
    struct Case {
        const char* what;
        float px, py;
        std::vector<int> alphas;  // top row first
    };
    // clang-format off
    const Case cases[] = {
        {"inside: the middle clears, the rim thins, the rest stays", 1.7f, 1.2f,
         {140, 140, 140, 200,
          140,   0, 140, 200,
          140, 140, 140, 200}},
        {"at the lower-left corner the brush folds onto the edge pixels", 0.4f, 0.9f,
         {200, 200, 200, 200,
           80, 140, 200, 200,
            0,  80, 200, 200}},
        {"at the right edge", 3.9f, 1.0f,
         {200, 200, 140,  80,
          200, 200, 140,   0,
          200, 200, 140,  80}},
    };
    // clang-format on
    for (const Case& c : cases) {
        engine::DynamicPixels dirt(4, 3, {120, 90, 60, 200});
        Level060Dirt::Wipe(dirt, brush, c.px, c.py);
        EXPECT_EQ(Room060Alphas(dirt), c.alphas) << c.what;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                const engine::RgbaPixel p = dirt.GetPixel(x, y);
                EXPECT_TRUE(p.r == 120 && p.g == 90 && p.b == 60) << c.what << " colour at " << x;
            }
        EXPECT_TRUE(dirt.changed()) << c.what;
    }
}

TEST(Room060, OnlyTheWetSpongeWipesAndEveryScrubSounds) {
    RoomsWorld w(RoomsWorld::PlayerAt(60));
    ASSERT_TRUE(w.Enter(60));
    engine::GameObject* mud = w.InRoom(60, "Dirt");
    ASSERT_NE(mud, nullptr);
    auto* dirt = mud->GetComponent<Level060Dirt>();
    ASSERT_NE(dirt, nullptr);
    ASSERT_NE(dirt->dirtPixels(), nullptr);
    const long full = Room060Cover(*dirt->dirtPixels());
    ASSERT_GT(full, 0);

    EXPECT_EQ(w.Play("tap /Interface/Master/Balloon\n"
                     "wait 1.1\n"
                     "tap /SceneHolder/Level060/Sponge\n"
                     "wait 1.2\n"
                     "tap /Interface/Inventory/Bar/Cell0\n"
                     "drag (-2.1, 2.2) to (-1.2, 2.2)\n"
                     "expect sound Cleaning played\n"),
              "");
    EXPECT_EQ(Room060Cover(*dirt->dirtPixels()), full) << "the dry sponge wiped the mud";

    EXPECT_EQ(w.Play("tap /SceneHolder/Level060/Bucket\n"
                     "wait 1.2\n"
                     "tap /Interface/Inventory/Bar/Cell0\n"
                     "drag (-2.1, 2.2) to (-1.2, 2.2) duration 0.6\n"
                     "expect sound Cleaning played\n"),
              "");
    const long wiped = Room060Cover(*dirt->dirtPixels());
    EXPECT_LT(wiped, full * 9 / 10) << "the wet sponge left the mud";

    // Beside the mud the sponge scrubs the wall: nothing of the mud changes.
    EXPECT_EQ(w.Play("drag (-2.1, 1.2) to (-1.2, 1.2)\n"), "");
    EXPECT_EQ(Room060Cover(*dirt->dirtPixels()), wiped);
}
