// Room 092: which hand angles pass the clock's test. The scene gives angles in 0..360 and hands
// turn on past a full turn, so the difference must be taken the shortest way round, and the
// tolerance counts on both sides, its edge included.
#include <gtest/gtest.h>

#include "game/Levels/Level092/Level092Controller.h"

TEST(Room092, AHandPassesWithinItsToleranceTheShortestWayRound) {
    struct Case {
        float angle, required, tolerance;
        bool passes;
    };
    const Case cases[] = {
        // the short hand: 20 ± 25
        {44, 20, 25, true},
        {46, 20, 25, false},
        {45, 20, 25, true},
        {-5, 20, 25, true},
        {355, 20, 25, true},
        {354, 20, 25, false},
        {380, 20, 25, true},
        {740, 20, 25, true},
        {200, 20, 25, false},
        // the long hand: 121 ± 19
        {140, 121, 19, true},
        {141, 121, 19, false},
        {102, 121, 19, true},
        {101, 121, 19, false},
        {481, 121, 19, true},
        {-239, 121, 19, true},
        // the ring hand: 188 ± 30, across the half turn
        {218, 188, 30, true},
        {219, 188, 30, false},
        {158, 188, 30, true},
        {157, 188, 30, false},
        {-172, 188, 30, true},
        {8, 188, 30, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Level092Controller::Within(c.angle, c.required, c.tolerance), c.passes)
            << c.angle << "° against " << c.required << " ± " << c.tolerance;
}
