// Room 076: which swipe a finger's slide makes. It counts only past 50 pixels, and the quarter
// bands meet exactly on the diagonals: 45° is still right, 135° still up, -45° still down and
// -135° left.
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "game/Levels/Level076/Level076Field.h"

TEST(Room076, ASlideBecomesASwipeOnlyPastFiftyPixels) {
    using Direction = Level076Field::Direction;
    struct Case {
        float dx, dy;
        bool swipe;
        Direction direction;
    };
    const Case cases[] = {
        {50, 0, false, Direction::Left},    {50.1f, 0, true, Direction::Right},
        {0, -50, false, Direction::Left},   {0, 50.1f, true, Direction::Top},
        {30, 40, false, Direction::Left},   {-35.5f, -35.5f, true, Direction::Left},
        {80, 80, true, Direction::Right},   {-80, 80, true, Direction::Top},
        {80, -80, true, Direction::Bottom}, {-80, -80, true, Direction::Left},
        {80, 81, true, Direction::Top},     {-81, 80, true, Direction::Left},
        {81, -80, true, Direction::Right},  {-79, -80, true, Direction::Bottom},
        {0, -90, true, Direction::Bottom},  {-90, 0, true, Direction::Left},
    };
    const engine::Vec2 press{300, 500};
    for (const Case& c : cases) {
        Direction direction = Direction::Left;
        const bool swipe =
            Level076Field::SwipeOf(press, {press.x + c.dx, press.y + c.dy}, direction);
        EXPECT_EQ(swipe, c.swipe) << c.dx << ", " << c.dy;
        if (swipe && c.swipe) {
            EXPECT_EQ(direction, c.direction) << c.dx << ", " << c.dy;
        }
    }
}
