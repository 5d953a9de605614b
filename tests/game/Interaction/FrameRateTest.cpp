// The kit's timed pieces on phones that draw at 30, 60, 144 or 240 frames a second: a shake
// fills as fast per second of shaking, a lean fires after the same hold, a selection marker turns
// as far. The play scripts count their waits in frames of the fixed step, so the same script
// lasts the same game time at every rate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "KitWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Interaction/CellSelection.h"
#include "game/Interaction/ShakeBehaviour.h"
#include "game/Interaction/ShakeTrigger.h"

namespace {

const int RATES[] = {30, 60, 144, 240};

// A world whose every frame lasts 1/hz s.
struct WorldAt {
    explicit WorldAt(int hz) { world.scene.time().SetFixedStep(1.0f / static_cast<float>(hz)); }
    kit::KitWorld world{"tests/game/Interaction/rooms"};
};

}  // namespace

TEST(FrameRate, AShakeFillsAsFastPerSecondAtEveryRate) {
    // At 60 Hz a check every tenth of a second adds speed x 1/60: a second of shaking at
    // speed 5 fills 5/6. Other rates may differ by the check in progress when the shake ends.
    const float perSecond = 5.0f / 6.0f;
    const float oneCheck = 5.0f / 60.0f;
    for (int hz : RATES) {
        WorldAt at(hz);
        at.world.Room("ShakeReaction");
        auto* trigger = at.world.Get<ShakeTrigger>("/Level/ShakeReaction/Shelf");
        ASSERT_TRUE(trigger);
        ASSERT_EQ(at.world.Play("shake 1"), "") << hz << " Hz";
        EXPECT_NEAR(trigger->progress, perSecond, oneCheck * 1.01f) << hz << " Hz";
        // Half a second more goes past 1 everywhere: the star falls once, then it starts over.
        ASSERT_EQ(at.world.Play("shake 0.5\nwait 0.2\n"
                                "expect inactive /Level/ShakeReaction/Shelf/Star\n"
                                "expect active /Level/ShakeReaction/FloorStar"),
                  "")
            << hz << " Hz";
        EXPECT_EQ(at.world.Played("Error"), 1) << hz << " Hz";
        EXPECT_LT(trigger->progress, 0.5f) << hz << " Hz";
    }
}

TEST(FrameRate, ShortShakesStayShortAtEveryRate) {
    // 0.9 s at speed 5 is 0.75 at 60 Hz: no fall, even with a check's worth more.
    for (int hz : RATES) {
        WorldAt at(hz);
        at.world.Room("ShakeReaction");
        ASSERT_EQ(
            at.world.Play("shake 0.9\nwait 0.5\nexpect active /Level/ShakeReaction/Shelf/Star"), "")
            << hz << " Hz";
        EXPECT_EQ(at.world.Played("Error"), 0) << hz << " Hz";
    }
}

TEST(FrameRate, ALeanFiresAfterTheSameHoldAtEveryRate) {
    // The ball's trigger holds for half a second.
    for (int hz : RATES) {
        WorldAt at(hz);
        at.world.Room("TiltReaction");
        ASSERT_EQ(at.world.Play("tilt right\nwait 0.45\nexpect active /Level/TiltReaction/Ball\n"
                                "wait 0.1\nexpect inactive /Level/TiltReaction/Ball"),
                  "")
            << hz << " Hz";
    }
}

TEST(FrameRate, ASelectionMarkerTurnsAsFarAtEveryRate) {
    for (int hz : RATES) {
        WorldAt at(hz);
        engine::GameObject* marker = at.world.scene.CreateObject("Marker");
        auto* selection = marker->AddComponent<CellSelection>();
        selection->speed = 90;
        ASSERT_EQ(at.world.Play("wait 1 frame"), "");
        const float start = selection->angle;
        ASSERT_EQ(at.world.Play("wait 1"), "");
        EXPECT_NEAR(selection->angle - start, 90, 90.0f / static_cast<float>(hz) + 1e-3f)
            << hz << " Hz";
    }
}

TEST(FrameRate, ACountedShakeStepAtSixtyHertzAddsOneFramesWorth) {
    // At 60 Hz the check comes after the first whole number of frames that reaches `frequenzy`;
    // the step adds speed x 1/60 there whatever the interval, and in proportion elsewhere.
    struct Case {
        const char* what;
        float frequenzy, elapsed, adds;
    };
    const float F = 1.0f / 60;
    const Case cases[] = {
        {"every 6 frames at 60 Hz", 0.1f, 6 * F, F},
        {"0.11 s is 7 frames at 60 Hz", 0.11f, 7 * F, F},
        {"no interval: every frame", 0, F, F},
        {"an interval shorter than a frame: every frame", 0.005f, F, F},
        {"15 frames at 144 Hz", 0.1f, 15.0f / 144, F * 15 * 60 / 144 / 6},
        {"a long stall counts its time", 0.1f, 0.3f, 3 * F},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ShakeBehaviour::StepProgress(1, c.frequenzy, c.elapsed), c.adds, 1e-6f)
            << c.what;
}
