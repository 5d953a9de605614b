// The game clock in fixed-step and scaled modes, and the seedable random numbers.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

TEST(Time, FixedStepIgnoresTheWallClockAndScaleOnlyTouchesScaledTime) {
    Time t;
    t.SetFixedStep(0.02f);
    t.Advance(5.0f);  // a stall: the fixed step wins
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.02f);
    t.SetTimeScale(0.5f);
    t.Advance(0);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.02f);
    EXPECT_NEAR(t.time(), 0.03, 1e-6);
    EXPECT_NEAR(t.unscaledTime(), 0.04, 1e-6);
    EXPECT_EQ(t.frameCount(), 2);

    Time real;
    real.SetMaximumDeltaTime(0.1f);
    real.Advance(2.0f);  // clamped so one hiccup does not leap the game forward
    EXPECT_FLOAT_EQ(real.deltaTime(), 0.1f);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 10);
        EXPECT_EQ(x, b.Range(0, 10));
        differs |= x != c.Range(0, 10);
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10);
    }
    EXPECT_TRUE(differs);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(a.Range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(a.Range(5, 5), 5);  // empty range
    for (int i = 0; i < 100; ++i) {
        const float f = a.Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
    }
}
