// Room 097: the twelfth a lens settles on when let go. A half goes to the even twelfth, and past
// 345 degrees a lens stands at twelve twelfths, never at none.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "game/Levels/Level097/Level097Lens.h"

namespace {
struct Room097Snap {
    float degrees;
    int32_t twelfth;
};
void PrintTo(const Room097Snap& c, std::ostream* os) {
    *os << c.degrees << " degrees";
}
}  // namespace

class Room097Snaps : public testing::TestWithParam<Room097Snap> {};

TEST_P(Room097Snaps, ALensSettlesOnTheNearestTwelfth) {
    EXPECT_EQ(Level097Lens::Twelfth(GetParam().degrees), GetParam().twelfth);
}

INSTANTIATE_TEST_SUITE_P(Rooms, Room097Snaps,
                         testing::Values(Room097Snap{0, 0}, Room097Snap{14.9f, 0},
                                         Room097Snap{15, 0}, Room097Snap{30, 1}, Room097Snap{44, 1},
                                         Room097Snap{45, 2}, Room097Snap{75, 2},
                                         Room097Snap{105, 4}, Room097Snap{240, 8},
                                         Room097Snap{344.9f, 11}, Room097Snap{345, 12},
                                         Room097Snap{359.9f, 12}));
