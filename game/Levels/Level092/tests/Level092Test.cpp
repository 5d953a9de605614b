// Room 092: which hand angles pass the clock's test. The scene gives angles in 0..360 and hands
// turn on past a full turn, so the difference must be taken the shortest way round, and the
// tolerance counts on both sides, its edge included. And a push of the drive turns a hand as far
// on every screen, from 30 to 240 Hz.
#include <gtest/gtest.h>

#include <cmath>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level092/Level092Controller.h"

using namespace roomstest;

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

TEST(Room092, APushOfTheDriveTurnsAHandAsFarOnEveryScreen) {
    // At 60 Hz the drive loses 0.02 a frame: the first hand (5.1 degrees a frame at full drive)
    // coasts about 125 degrees in 50 frames, and the check runs once it stands.
    float atSixty = 0;
    for (int hz : {60, 30, 144, 240}) {
        RoomsOptions options = RoomsWorld::PlayerAt(92);
        options.frameRate = hz;
        RoomsWorld w(options);
        ASSERT_TRUE(w.Enter(92)) << hz << " Hz";
        auto* clock = w.InRoom(92, "Clock")->GetComponent<Level092Controller>();
        ASSERT_NE(clock, nullptr);
        engine::Transform* hand = w.InRoom(92, "Clock/Hand0")->transform();
        const float start = hand->localEulerAngles().z;
        clock->Rotate();
        w.Run(0.5f);
        EXPECT_GT(clock->_velocityMultiplier, 0) << hz << " Hz: still coasting at half a second";
        w.Run(0.5f);
        EXPECT_EQ(clock->_velocityMultiplier, 0) << hz << " Hz: stopped within a second";
        EXPECT_TRUE(clock->_checked) << hz << " Hz";
        const float turned = std::fmod(hand->localEulerAngles().z - start + 720, 360.0f);
        if (hz == 60) {
            atSixty = turned;
            EXPECT_NEAR(atSixty, 125, 2);
        }
        // A 30 Hz screen steps the drive twice as coarsely and comes some 2.5 degrees short;
        // the narrowest hand's tolerance is 19.
        EXPECT_NEAR(turned, atSixty, 3) << hz << " Hz";
    }
}
