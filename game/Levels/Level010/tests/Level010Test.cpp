// Room 010, the ring lock: which rings decide the lock, and the angle helper's wrap across 360.
#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level010/Level010Box.h"

using namespace roomstest;

TEST(Room010, OnlyTheTwoDecidingRingsOpenTheLidOnTheNextRelease) {
    RoomsWorld w(RoomsWorld::PlayerAt(10));
    ASSERT_TRUE(w.Enter(10));
    ASSERT_EQ(w.Play("tap /SceneHolder/Level010/Chest\nwait 0.6"), "");
    // Home and 5° off it: the lid waits for a release.
    w.InRoom(10, "LidCloseUp/Ring03")->transform()->SetLocalEulerAngles({0, 0, 0});
    // 5 is inside the tolerance of 10, so both rings now count as home; but setting the angles
    // directly runs no CheckPuzzle, so no creak may sound yet.
    w.InRoom(10, "LidCloseUp/Ring04")->transform()->SetLocalEulerAngles({0, 0, 5});
    w.Run(0.5f);
    EXPECT_EQ(w.Plays("Creak"), 0);
    // Releasing any ring runs CheckPuzzle. A ring that is itself home first snaps for 0.5 s, and
    // the lid shrinks for 1 s, so the 2 s timeout covers both.
    ASSERT_EQ(w.Play("tap (1.34, 1.35)\n"  // on the outer ring's band

                     "wait until active /SceneHolder/Level010/ChestOpened timeout 2"),
              "");
    EXPECT_EQ(w.Plays("Creak"), 1);
    EXPECT_FALSE(w.InRoom(10, "LidCloseUp")->activeSelf());
    EXPECT_FALSE(w.InRoom(10, "Chest")->activeSelf());
    // Long enough for another snap and shrink to finish, so a second opening would be heard.
    w.Run(2);
    EXPECT_EQ(w.Plays("Creak"), 1) << "the chest opens once";
}

TEST(Room010, AngleNearWrapsAcross360) {
    struct Case {
        float target, required, delta;
        bool near;
    };
    // Both bounds are exclusive: 10, 350 and 100 sit exactly on one and fail, while 80.5 passes,
    // being above 80.
    const Case cases[] = {
        {355, 0, 10, true},    {5, 0, 10, true},    {10, 0, 10, false}, {350, 0, 10, false},
        {360, 0, 10, true},    {0, 0, 10, true},    {95, 90, 10, true}, {100, 90, 10, false},
        {80.5f, 90, 10, true}, {180, 0, 10, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Level010Box::AngleNear(c.target, c.required, c.delta), c.near)
            << c.target << " near " << c.required << " within " << c.delta;
}
