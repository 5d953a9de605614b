// Room 072: which disc angles count as upright. The scene's rotation comes in 0..360, so a disc
// just left of upright reads 346°; it must count like -14°.
#include <gtest/gtest.h>

#include "game/Levels/Level072/Level072Circle.h"

TEST(Room072, ADiscIsUprightWithinFifteenDegreesEitherWay) {
    struct Case {
        float degrees;
        bool upright;
    };
    const Case cases[] = {
        {0, true},    {14, true},    {15, true},   {16, false},  {-14, true}, {-16, false},
        {346, true},  {344, false},  {345, true},  {374, true},  {180, false}, {195, false},
        {-180, false}, {360, true},  {-346, true}, {720, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Level072Circle::IsUpright(c.degrees), c.upright) << c.degrees << "°";
}
