// Room 025, the balls on rails: where a released ball drops, how far a drag may take it, and how
// near its ring a ball counts as in place.
#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level025/Level025Ball.h"
#include "game/Levels/Level025/Level025Controller.h"

using namespace roomstest;

TEST(Room025, AReleasedBallDropsIntoTheNearerPlaceByHalfAStop) {
    struct Case {
        float x, left, right, place;
    };
    const Case cases[] = {
        {-0.4f, -1, 1, 0},
        {-0.6f, -1, 1, -1},
        {-0.5f, -1, 1, -1},  // half way: the stop
        {0.5f, -1, 1, 0},
        {0.51f, -1, 1, 1},
        {0, -1, 1, 0},
        {-1, -1, 1, -1},
        {1, -1, 1, 1},
        {0.4f, -1, 1, 0},
        {-0.7f, -1.2f, 0.8f, -1.2f},
        {-0.5f, -1.2f, 0.8f, 0},
        {0.41f, -1.2f, 0.8f, 0.8f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Level025Ball::SnapPlace(c.x, c.left, c.right), c.place)
            << "released at " << c.x << " between " << c.left << " and " << c.right;
}

TEST(Room025, ADragStopsAtTheRailsEnds) {
    EXPECT_FLOAT_EQ(Level025Ball::Limit(-3, -1, 1), -1);
    EXPECT_FLOAT_EQ(Level025Ball::Limit(1.0001f, -1, 1), 1);
    EXPECT_FLOAT_EQ(Level025Ball::Limit(0.3f, -1, 1), 0.3f);
}

TEST(Room025, ABallIsInPlaceWithinATenthOfItsRing) {
    RoomsWorld w(RoomsWorld::PlayerAt(25));
    ASSERT_TRUE(w.Enter(25));
    engine::GameObject* object = w.InRoom(25, "Rails/Rail1/Ball");
    ASSERT_NE(object, nullptr);
    auto* ball = object->GetComponent<Level025Ball>();
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(ball->targetPosition, 0);  // the triangle's ring is in the middle
    struct Case {
        float x;
        bool valid;
    };
    const Case cases[] = {{0, true},      {0.1f, true},    {-0.1f, true}, {0.0999f, true},
                          {0.11f, false}, {-0.12f, false}, {1, false},    {-1, false}};
    for (const Case& c : cases) {
        object->transform()->SetLocalPosition({c.x, 0, -0.2f});
        EXPECT_EQ(ball->Valid(), c.valid) << "at " << c.x;
    }
}

TEST(Room025, TheRoomOpensOnlyWithEveryBallInItsRing) {
    RoomsWorld w(RoomsWorld::PlayerAt(25));
    ASSERT_TRUE(w.Enter(25));
    auto* rails = w.InRoom(25, "Rails")->GetComponent<Level025Controller>();
    ASSERT_NE(rails, nullptr);
    const float targets[] = {1, 0, -1};
    const auto place = [&](int rail, float x) {
        w.InRoom(25, "Rails/Rail" + std::to_string(rail) + "/Ball")
            ->transform()
            ->SetLocalPosition({x, 0, -0.2f});
    };
    // Each ball in turn one place off its ring, the others in theirs: the room stays shut.
    for (int off = 0; off < 3; ++off) {
        for (int i = 0; i < 3; ++i) place(i, targets[i]);
        place(off, targets[off] == 0 ? 1.f : 0.f);
        rails->Check();
        w.Run(0.1f);
        EXPECT_EQ(w.prefs().GetInt("LEVEL025_STATE", 0), 1) << "rail " << off << " off its ring";
    }
    for (int i = 0; i < 3; ++i) place(i, targets[i] + 0.08f);  // within a tenth is in place
    rails->Check();
    w.Run(1.5f);
    EXPECT_EQ(w.prefs().GetInt("LEVEL025_STATE", 0), 2);
}
