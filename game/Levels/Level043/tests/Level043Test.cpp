// Room 043: the grime's wiping. The progress is the share of the grime wiped off over the share
// that counts as clean; a stroke over wiped glass adds nothing; the strokes that reach the
// share clean the screen once (its collider off, the grime fading and then gone).
#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Levels/Level043/Level043Tv.h"

using namespace roomstest;

TEST(Room043, WipingMeasuresTheShareOfGrimeWipedOff) {
    RoomsWorld w(RoomsWorld::PlayerAt(43));
    ASSERT_TRUE(w.Enter(43));
    engine::GameObject* dirt = w.InRoom(43, "Dirt");
    ASSERT_NE(dirt, nullptr);
    auto* tv = dirt->GetComponent<Level043Tv>();
    ASSERT_NE(tv, nullptr);
    // The grime: 1 x 0.7 world units round (-1.68, 2.17); the brush wipes a band 0.24 high.
    const float left = -2.3f, right = -1.06f, top = 2.52f;
    struct Stroke {
        const char* what;
        float y;
        float share;  // of the grime wiped off after it, about
    };
    const Stroke strokes[] = {
        {"the top band", top - 0.12f, 0.24f / 0.7f},
        {"the same band again", top - 0.12f, 0.24f / 0.7f},
        {"the next band", top - 0.36f, 0.48f / 0.7f},
    };
    for (const Stroke& s : strokes) {
        tv->Wipe({left, s.y, 0}, {right, s.y, 0});
        EXPECT_NEAR(tv->WipedShare(), s.share, 0.03f) << s.what;
        EXPECT_NEAR(tv->cleaningProgress, s.share / Level043Tv::CLEAN_SHARE, 0.04f) << s.what;
        EXPECT_TRUE(dirt->GetComponent<engine::BoxCollider2D>()->enabled()) << s.what;
    }

    // A stroke beside the screen wipes nothing.
    tv->Wipe({left, 1.5f, 0}, {right, 1.5f, 0});
    EXPECT_NEAR(tv->WipedShare(), 0.48f / 0.7f, 0.03f);

    // The rest: clean, and later strokes change nothing.
    tv->Wipe({left, top - 0.6f, 0}, {right, top - 0.6f, 0});
    EXPECT_FLOAT_EQ(tv->cleaningProgress, 1);
    EXPECT_FALSE(dirt->GetComponent<engine::BoxCollider2D>()->enabled());
    const float share = tv->WipedShare();
    tv->Wipe({left, top - 0.7f, 0}, {right, top - 0.7f, 0});
    EXPECT_FLOAT_EQ(tv->WipedShare(), share);
    w.Run(1.2f);
    EXPECT_FALSE(dirt->activeSelf());
}
