// Room 051, the signal line: the flag's cycle of patterns, and what counts as a flag showing its
// pattern (by the picture's name, so a list may hold the right picture more than once).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/Levels/Level051/Level051Controller.h"
#include "game/Levels/Level051/Level051Flag.h"

using namespace roomstest;

TEST(Room051, EachChangeTakesTheNextPatternAndTheLastGoesBackToTheFirst) {
    struct Case {
        int index, count, next;
    };
    const Case cases[] = {
        {0, 4, 1}, {2, 4, 3}, {3, 4, 0},  // four patterns: 3 comes round to 0
        {0, 1, 0},                        // a flag of one pattern stays on it
        {4, 4, 0}, {-2, 4, 0},            // an index outside the list starts it again
        {0, 0, 0},                        // no patterns at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(Level051Flag::NextIndex(c.index, c.count), c.next)
            << "index " << c.index << " of " << c.count;
}

TEST(Room051, AFlagIsRightOnEveryPictureOfTheWantedNameAndOnlyWhenStill) {
    RoomsWorld w(RoomsWorld::PlayerAt(51));
    ASSERT_TRUE(w.Enter(51));
    auto* line = w.InRoom(51, "Flags")->GetComponent<Level051Controller>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->flags.size(), 4u);
    Level051Flag* flag = line->flags[0].get();
    ASSERT_EQ(flag->sprites.size(), 4u);
    const std::shared_ptr<engine::Sprite> cross = flag->sprites[0];
    const std::shared_ptr<engine::Sprite> bands = flag->sprites[1];
    ASSERT_EQ(cross->name(), "FlagCross");

    flag->sprites = {cross, bands, cross, nullptr};
    flag->requiredName = "FlagCross";
    struct Case {
        int index;
        bool locked, right;
    };
    const Case cases[] = {
        {0, false, true},  {2, false, true},   // either cross will do
        {1, false, false},                     // the bands will not
        {3, false, false},                     // a missing picture is never right
        {4, false, false}, {-1, false, false}, // nor an index outside the list
        {0, true, false},                      // a flag still changing is not judged yet
    };
    for (const Case& c : cases) {
        flag->currentIndex = c.index;
        flag->locked = c.locked;
        EXPECT_EQ(flag->Correct(), c.right) << "index " << c.index << (c.locked ? " changing" : "");
    }
    flag->requiredName = "Cross";  // the name is the picture's whole name, exactly
    flag->currentIndex = 0;
    flag->locked = false;
    EXPECT_FALSE(flag->Correct());
}
