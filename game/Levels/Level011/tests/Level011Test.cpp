// Room 011, the cobweb: only a sweep with the broom selected clears it, and the room opens when
// the web has faded.
#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Levels/Level011/Level011Net.h"

using namespace roomstest;

TEST(Room011, ASweepWithoutTheBroomSelectedOnlyRustlesTheWeb) {
    RoomsWorld w(RoomsWorld::PlayerAt(11));
    ASSERT_TRUE(w.Enter(11));
    auto* net = w.InRoom(11, "Net")->GetComponent<Level011Net>();
    ASSERT_EQ(net->netParts.size(), 4u) << "the web's parts are its children";
    const char* sweep = "drag (-0.5, 2.4) to (0.5, 1.4) duration 1\nwait 0.3\n";
    // By hand; then with the broom in the bar but not selected.
    ASSERT_EQ(w.Play(std::string(sweep) +
                     "tap /SceneHolder/Level011/Cupboard\n"
                     "tap /SceneHolder/Level011/CupboardOpened/Broom\nwait 0.6\n" +
                     sweep),
              "");
    EXPECT_EQ(w.Plays("Cleaning"), 2);
    EXPECT_EQ(net->progress, 0);
    EXPECT_TRUE(net->active);
    EXPECT_EQ(w.Plays("OpenDoor"), 0);

    // Selected, a short sweep is enough: about a third of a second of movement.
    ASSERT_EQ(w.Play("tap /Interface/Inventory/Bar/Cell0\n"
                     "drag (-0.5, 2.4) to (0.5, 1.4) duration 0.5\nwait 0.1"),
              "");
    EXPECT_FALSE(net->active);
    EXPECT_GE(net->progress, 1);
    EXPECT_EQ(w.Plays("OpenDoor"), 0) << "the door waits for the web to fade";
    w.Run(1);
    EXPECT_FALSE(w.InRoom(11, "Net")->activeSelf());
    EXPECT_EQ(w.Plays("OpenDoor"), 1);
    for (const auto& part : net->netParts) EXPECT_EQ(part->color.a, 0);
}
