// A shake of the phone as a kit trigger: a jolt does nothing, a shake of a second or two runs the
// reaction once, and further shakes leave it done.
#include <gtest/gtest.h>

#include "KitWorld.h"
#include "game/Interaction/Reaction.h"

TEST(ShakeTrigger, AFullShakeRunsItsReactionOnce) {
    kit::KitWorld world{"tests/game/Interaction/rooms"};
    world.Room("ShakeReaction");
    const auto at = [&](const std::string& path) {
        return world.Find("/Level/ShakeReaction/" + path);
    };
    ASSERT_EQ(world.Play("shake 0.1\nwait 0.2"), "");
    EXPECT_TRUE(at("Shelf/Star")->activeSelf()) << "a tenth of a second is not a shake";
    EXPECT_FALSE(at("Shelf")->GetComponent<Reaction>()->done);
    ASSERT_EQ(world.Play("shake 2\nwait 0.2"), "");
    EXPECT_FALSE(at("Shelf/Star")->activeSelf());
    EXPECT_TRUE(at("FloorStar")->activeSelf());
    EXPECT_EQ(world.Played("Error"), 1);
    at("FloorStar")->SetActive(false);
    ASSERT_EQ(world.Play("shake 2\nwait 0.2"), "");
    EXPECT_FALSE(at("FloorStar")->activeSelf()) << "a reaction that runs once ran again";
    EXPECT_EQ(world.Played("Error"), 1);
}
