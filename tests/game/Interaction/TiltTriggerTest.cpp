// The phone laid over as a kit trigger: the other side does nothing, a twitch shorter than the
// hold time does nothing, a lean runs the reaction once however long it lasts, and a repeating
// reaction runs again only after the phone has come back.
#include <gtest/gtest.h>

#include "KitWorld.h"
#include "game/Interaction/Reaction.h"
#include "game/Interaction/TiltTrigger.h"

TEST(TiltTrigger, ALeanToItsSideRunsItsReaction) {
    kit::KitWorld world{"tests/game/Interaction/rooms"};
    world.Room("TiltReaction");
    const auto at = [&](const std::string& path) {
        return world.Find("/Level/TiltReaction/" + path);
    };
    ASSERT_EQ(at("Ball")->GetComponent<TiltTrigger>()->side, TiltTrigger::Side::Right);
    ASSERT_EQ(world.Play("tilt right\nwait 0.3\ntilt upright\nwait 0.5\ntilt right\nwait 0.3\n"
                         "tilt upright\nwait 0.2"),
              "");
    EXPECT_TRUE(at("Ball")->activeSelf()) << "two short twitches are not a lean";
    EXPECT_EQ(world.Played("Error"), 0);
    EXPECT_EQ(world.Played("Success"), 0) << "the bell listens to the left side only";

    // Each play starts with the phone upright: the lean is one script.
    ASSERT_EQ(world.Play("tilt right\nwait 0.45\nexpect active /Level/TiltReaction/Ball\n"
                         "wait 0.1\nexpect inactive /Level/TiltReaction/Ball\nwait 2"),
              "")
        << "half a second of leaning rolls the ball";
    EXPECT_TRUE(at("BallDown")->activeSelf());
    EXPECT_EQ(world.Played("Error"), 1);

    // Held left, the bell rings once; back upright and over again, it rings again.
    ASSERT_EQ(world.Play("tilt left\nwait 2"), "");
    EXPECT_EQ(world.Played("Success"), 1);
    ASSERT_EQ(world.Play("tilt 0.5 -0.8 0\nwait 0.2\ntilt left\nwait 0.5\ntilt upright\nwait 0.1"),
              "");
    EXPECT_EQ(world.Played("Success"), 2) << "half way back up ends the lean";
    EXPECT_EQ(world.Played("Error"), 1);
}
