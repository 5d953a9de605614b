// Room 029, the robot's rules frame by frame: steering by tilt or keys, the dead step of a drive
// too slow to move (0.6 units a second or less, at every frame rate), the clamp to its run, where
// it stops by itself; and its motor, which hums while it runs and stops when the room is left.
#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level029/Level029Cleaner.h"

using namespace roomstest;

// The rows at -0.8 and 0.8 pin the strict comparison: the edge of the band does not steer yet. The
// mixed rows pin the order, since the left test joins tilt and A and comes first, so A beats a
// lean to the right.
TEST(Room029, SteeringTakesTheTiltBeyondItsBandOrTheKeysLeftFirst) {
    struct Case {
        const char* what;
        float x;
        bool a, d;
        float step;  // at speed 1 and 1/60 s
    };
    // One frame at 60 Hz; at speed 1 the expected step is this same number.
    constexpr float F = 1.0f / 60;
    const Case cases[] = {
        {"held flat or upright", 0, false, false, 0},
        {"leaning left to the band's edge", -0.8f, false, false, 0},
        {"leaning right to the band's edge", 0.8f, false, false, 0},
        {"beyond on the left", -0.81f, false, false, -F},
        {"beyond on the right", 0.81f, false, false, F},
        {"on its left side", -1, false, false, -F},
        {"A on a desktop", 0, true, false, -F},
        {"D on a desktop", 0, false, true, F},
        {"A and D: left first", 0, true, true, -F},
        {"leaning left with D held: left first", -0.9f, false, true, -F},
        {"leaning right with A held: A first", 0.9f, true, false, -F},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Level029Cleaner::Steering(c.x, c.a, c.d, 1, F), c.step) << c.what;
    // Speed 2 over half a second gives 1. The table runs at speed 1 throughout, where a lost speed
    // factor would go unnoticed.
    EXPECT_FLOAT_EQ(Level029Cleaner::Steering(1, false, false, 2, 0.5f), 1) << "speed times time";
}

// The run here goes from -1.2 to 1.6. The limit is a speed, so it shrinks with the frame: at 144
// fps it is 0.01 * 60 / 144, about 0.0042, which stops a step of 0.59 / 144 (0.0041) but lets the
// default 1 / 144 (0.0069) through.
TEST(Room029, ADriveOfPointSixASecondOrLessMovesNothingAndTheRunClampsTheRest) {
    struct Case {
        const char* what;
        float x, step, hz, to;
    };
    // The limit itself counts as no move, hence the row at exactly 0.01. In the last row the clamp
    // works on the sum, so a small step from 2.5 lands on 1.6.
    const Case cases[] = {
        {"a 60 fps step", 0, 1.0f / 60, 60, 1.0f / 60},
        {"a 120 fps step of the default speed", 0, 1.0f / 120, 120, 1.0f / 120},
        {"... to the left too", 0, -1.0f / 120, 120, -1.0f / 120},
        {"a 144 fps step", 0, 1.0f / 144, 144, 1.0f / 144},
        {"a 240 fps step", 0, 1.0f / 240, 240, 1.0f / 240},
        {"a 30 fps step", 0, 1.0f / 30, 30, 1.0f / 30},
        {"exactly 0.01 at 60 fps", 0.5f, 0.01f, 60, 0.5f},
        {"just under 0.6 a second at 144 fps", 0.5f, 0.59f / 144, 144, 0.5f},
        {"just under 0.6 a second at 30 fps", 0.5f, 0.0199f, 30, 0.5f},
        {"a little faster at 30 fps", 0.5f, 0.021f, 30, 0.521f},
        {"no step", 0.5f, 0, 60, 0.5f},
        {"past the right end", 1.59f, 0.05f, 60, 1.6f},
        {"past the left end", -1.19f, -0.05f, 60, -1.2f},
        {"outside its run, pulled in", 2.5f, 0.02f, 60, 1.6f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Level029Cleaner::Moved(c.x, c.step, 1 / c.hz, -1.2f, 1.6f), c.to) << c.what;
}

// With the left end at -1.2 the dock lies at -1.2 + 1.5 = 0.3. Both stops are ranges and not
// single points, so a frame that steps over the exact place still halts the cleaner.
TEST(Room029, ItStopsAtTheHoleBeforeTheFetchAndOnTheDockWithTheKeyAboard) {
    struct Case {
        const char* what;
        float x;
        bool picked, dropped, stops;
    };
    const Case cases[] = {
        {"at the hole", -1.2f, false, false, true},
        {"past it (a template's odd start)", -1.3f, false, false, true},
        {"just short of the hole", -1.19f, false, false, false},
        {"on the dock without the key", 0.3f, false, false, false},
        {"at the hole with the key", -1.2f, true, false, false},
        {"short of the dock with the key", 0.29f, true, false, false},
        {"on the dock with the key", 0.3f, true, false, true},
        {"beyond it with the key", 1.6f, true, false, true},
        {"on the dock, the key dropped", 0.3f, true, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Level029Cleaner::StopsAt(c.x, -1.2f, c.picked, c.dropped), c.stops) << c.what;
}

// Starts the cleaner through its key, then sets its position by hand before single frames, to show
// that Update checks the place reached before it moves.
TEST(Room029, TheFrameThatStopsItStillMovesAndTheMotorStopsWhenTheRoomIsLeft) {
    RoomsWorld w(RoomsWorld::PlayerAt(29));
    ASSERT_TRUE(w.Enter(29));
    engine::GameObject* robot = w.InRoom(29, "Cleaner");
    ASSERT_NE(robot, nullptr);
    auto* cleaner = robot->GetComponent<Level029Cleaner>();
    ASSERT_NE(cleaner, nullptr);
    // The key falls for 0.7 s and enables the cleaner when it lands, so one second is enough.
    ASSERT_EQ(w.Play("tap /SceneHolder/Level029/Cleaner/KeySlot/StartKey\nwait 1"), "");
    ASSERT_TRUE(cleaner->enabled());
    // Taken while the motor runs: OnDisable clears the cleaner's own reference, and the last
    // checks need the source after that.
    engine::AudioSource* motor = cleaner->_cleanerSoundSource.get();
    ASSERT_NE(motor, nullptr);
    EXPECT_TRUE(motor->isPlaying());
    EXPECT_TRUE(motor->loop());

    // Just past the hole's place: the next frame sees it there, stops it, and still moves it.
    robot->transform()->SetLocalPosition({-1.19f, -1.1f, -4});
    // The stop check sees -1.19, still short of -1.2, so the frame does not block; the step to the
    // left is then clamped to the end of the run.
    ASSERT_EQ(w.Play("tilt left\nwait 1 frame"), "");
    EXPECT_FALSE(cleaner->blocked);
    EXPECT_NEAR(robot->transform()->localPosition().x, -1.2f, 1e-4);
    // Moved away from the end before the next frame can see it there. The tilt to the left is
    // still held from the step above.
    robot->transform()->SetLocalPosition({-1.15f, -1.1f, -4});
    ASSERT_EQ(w.Play("wait 1 frame"), "");
    EXPECT_FALSE(cleaner->blocked) << "-1.15 is not at the hole yet";
    // Now the check finds the cleaner at its left end and blocks it; the same frame still steers
    // left, and the clamp keeps it in place.
    robot->transform()->SetLocalPosition({-1.2f, -1.1f, -4});
    ASSERT_EQ(w.Play("wait 1 frame"), "");
    EXPECT_TRUE(cleaner->blocked);
    EXPECT_NEAR(robot->transform()->localPosition().x, -1.2f, 1e-4) << "clamped at its run's end";
    // Clear of the end and still tilted left, so a cleaner that was not blocked would drift within
    // ten frames.
    robot->transform()->SetLocalPosition({-1.0f, -1.1f, -4});
    ASSERT_EQ(w.Play("wait 10 frames"), "");
    EXPECT_NEAR(robot->transform()->localPosition().x, -1.0f, 1e-4) << "stopped: no more moves";

    // Leaves by the pause menu and waits until no level is left; by then OnDisable must have
    // stopped the source and cleared its loop.
    ASSERT_EQ(w.Play("tilt upright\n"
                     "tap /Interface/Inventory/PauseButton\nwait 0.6\n"
                     "tap /Interface/Dialogs/PauseDialog/MenuButton\n"
                     "wait until no level timeout 3"),
              "");
    EXPECT_FALSE(motor->isPlaying()) << "the motor hums on in the menu";
    EXPECT_FALSE(motor->loop()) << "the pool's source is left looping";
}
