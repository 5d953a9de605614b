// Room 082: when the panel counts as solved. Rings already home before the first tap do not send
// it away: only a turn ends in a check, so a ring turned a full eight eighths brings it. And two
// rings reaching home a frame apart send it away once, with one fanfare.
#include <gtest/gtest.h>

#include <string>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "game/Levels/Level082/Level082Circle.h"
#include "game/Levels/Level082/Level082Controller.h"

using namespace roomstest;

namespace {

const std::string Room082Power =
    "tap /Interface/Master/Balloon\nwait 1.1\n"
    "drag /SceneHolder/Level082/Panel/CoverSlot/Cover to (0, 0.3)\nwait 0.2\n";

Level082Circle* Room082Ring(RoomsWorld& w, int i) {
    engine::GameObject* ring = w.InRoom(82, "Panel/Screen/Ring" + std::to_string(i));
    return ring ? ring->GetComponent<Level082Circle>() : nullptr;
}

}  // namespace

TEST(Room082, RingsHomeFromTheStartWaitForAFullTurn) {
    RoomsWorld w(RoomsWorld::PlayerAt(82));
    ASSERT_TRUE(w.Enter(82));
    ASSERT_EQ(w.Play(Room082Power), "");
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Room082Ring(w, i), nullptr);
        Room082Ring(w, i)->currentIndex = 0;
    }
    const std::string tap = "tap /SceneHolder/Level082/Panel/Screen/Ring1\nwait 0.35\n";
    std::string seven;
    for (int k = 0; k < 7; ++k) seven += tap;
    ASSERT_EQ(w.Play(seven), "");
    EXPECT_EQ(Room082Ring(w, 1)->currentIndex, 7);
    EXPECT_EQ(w.Plays("Success"), 0);
    EXPECT_FALSE(w.InRoom(82, "Panel")->GetComponent<Level082Controller>()->solved());

    ASSERT_EQ(w.Play(tap + "wait until key LEVEL082_STATE == 2 timeout 3"), "");
    EXPECT_EQ(Room082Ring(w, 1)->currentIndex, 0);
    EXPECT_EQ(w.Plays("Success"), 1);
}

TEST(Room082, TwoRingsHomeTogetherOpenThePanelOnce) {
    RoomsWorld w(RoomsWorld::PlayerAt(82));
    ASSERT_TRUE(w.Enter(82));
    ASSERT_EQ(w.Play(Room082Power), "");
    Room082Ring(w, 0)->currentIndex = 7;
    Room082Ring(w, 1)->currentIndex = 7;
    Room082Ring(w, 2)->currentIndex = 0;
    ASSERT_EQ(w.Play("tap /SceneHolder/Level082/Panel/Screen/Ring0 finger 0\n"
                     "tap /SceneHolder/Level082/Panel/Screen/Ring1 finger 1\n"
                     "wait until key LEVEL082_STATE == 2 timeout 3"),
              "");
    EXPECT_EQ(w.Plays("Flip"), 2);
    EXPECT_EQ(w.Plays("Success"), 1);
    EXPECT_EQ(w.Plays("Wind"), 1);
}
