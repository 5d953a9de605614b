// Room 017, the swipe order: which entries move the count on, which start it again, and that the
// plaque's lights follow the count.
#include <gtest/gtest.h>

#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "game/Levels/Level017/Level017Controller.h"

using namespace roomstest;

// Named for the room: the test files compile in batches, and these short names must not meet
// another file's.
namespace room017 {
using Dir = Level017Controller::SwipeDirection;
constexpr Dir L = Dir::LEFT, R = Dir::RIGHT, U = Dir::UP, D = Dir::DOWN;
}  // namespace room017
using namespace room017;

TEST(Room017, EnterDirectionCountsTheOrderAndStartsAgainOnAMismatch) {
    RoomsWorld w(RoomsWorld::PlayerAt(17));
    ASSERT_TRUE(w.Enter(17));
    auto* order = w.InRoom(17, "SwipeOrder")->GetComponent<Level017Controller>();
    ASSERT_NE(order, nullptr);
    struct Case {
        const char* what;
        std::vector<Dir> swipes;
        int index;       // the count after the swipes
        bool completed;  // whether the last swipe completed the order
    };
    const Case cases[] = {
        {"the whole order", {R, U, L, D, R}, 0, true},
        {"four of five", {R, U, L, D}, 4, false},
        {"a wrong third swipe", {R, U, R}, 0, false},
        {"the mismatch is not a first step", {R, U, R, U}, 0, false},
        {"starting over after a mismatch", {R, U, R, R, U, L, D, R}, 0, true},
        {"a wrong first swipe", {L}, 0, false},
        {"the order again after completing", {R, U, L, D, R, R}, 1, false},
    };
    for (const Case& c : cases) {
        order->currentIndex = 0;
        bool completed = false;
        for (Dir d : c.swipes) completed = order->EnterDirection(d);
        EXPECT_EQ(order->currentIndex, c.index) << c.what;
        EXPECT_EQ(completed, c.completed) << c.what;
        for (int i = 0; i < 5; ++i) {
            const bool lit = c.completed || i < c.index;
            EXPECT_EQ(w.InRoom(17, "SwipeOrder/Light" + std::to_string(i))->activeSelf(), lit)
                << c.what << ": light " << i;
        }
    }
}

TEST(Room017, ACountOutOfRangeStartsOver) {
    RoomsWorld w(RoomsWorld::PlayerAt(17));
    ASSERT_TRUE(w.Enter(17));
    auto* order = w.InRoom(17, "SwipeOrder")->GetComponent<Level017Controller>();
    ASSERT_NE(order, nullptr);
    order->currentIndex = 7;
    EXPECT_FALSE(order->EnterDirection(R));
    EXPECT_EQ(order->currentIndex, 1);
}
