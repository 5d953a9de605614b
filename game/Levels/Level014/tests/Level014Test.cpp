// Room 014: which way a swipe goes. The finger's movement (screen pixels, y up) is read by its
// angle in quarters centred on the four axes.
#include <gtest/gtest.h>

#include <ostream>

#include "game/Levels/Level014/Level014Node.h"

namespace {
struct Room014SwipeCase {
    float dx, dy;
    Level014Node::Direction direction;
};
void PrintTo(const Room014SwipeCase& c, std::ostream* os) {
    *os << "(" << c.dx << ", " << c.dy << ")";
}
}  // namespace

class Room014Swipe : public testing::TestWithParam<Room014SwipeCase> {};

TEST_P(Room014Swipe, TheMovementGivesItsDirection) {
    const engine::Vec2 from{200, 300};
    const engine::Vec2 to{from.x + GetParam().dx, from.y + GetParam().dy};
    EXPECT_EQ(Level014Node::DirectionOf(from, to), GetParam().direction);
}

using Room014Direction = Level014Node::Direction;
INSTANTIATE_TEST_SUITE_P(
    Level014, Room014Swipe,
    testing::Values(Room014SwipeCase{40, 0, Room014Direction::RIGHT},
                    Room014SwipeCase{-40, 0, Room014Direction::LEFT},
                    Room014SwipeCase{0, 40, Room014Direction::TOP},
                    Room014SwipeCase{0, -40, Room014Direction::BOTTOM},
                    Room014SwipeCase{30, 25, Room014Direction::RIGHT},  // mostly right, a little up
                    Room014SwipeCase{-30, -25,
                                     Room014Direction::LEFT},  // mostly left, a little down
                    Room014SwipeCase{10, 30, Room014Direction::TOP},
                    Room014SwipeCase{-10, -30, Room014Direction::BOTTOM},
                    // either side of each diagonal
                    Room014SwipeCase{30, -29, Room014Direction::RIGHT},
                    Room014SwipeCase{29, -30, Room014Direction::BOTTOM},
                    Room014SwipeCase{30, 29, Room014Direction::RIGHT},
                    Room014SwipeCase{29, 30, Room014Direction::TOP},
                    Room014SwipeCase{-30, 29, Room014Direction::LEFT},
                    Room014SwipeCase{-29, 30, Room014Direction::TOP},
                    Room014SwipeCase{-30, -29, Room014Direction::LEFT},
                    Room014SwipeCase{-29, -30, Room014Direction::BOTTOM}));
