// Room 019, the turning sections: the picture counts as whole only with every section upright.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "game/Levels/Level019/Level019Controller.h"
#include "game/Levels/Level019/Level019Section.h"

using namespace roomstest;

// Writes the indexes straight into the sections, with no taps or turns, because Solved reads
// nothing else of them.
TEST(Room019, ThePictureIsWholeOnlyWithEverySectionUpright) {
    RoomsWorld w(RoomsWorld::PlayerAt(19));
    ASSERT_TRUE(w.Enter(19));
    auto* picture = w.InRoom(19, "Hanger/Picture")->GetComponent<Level019Controller>();
    ASSERT_NE(picture, nullptr);
    // The loop below indexes nine sections, so a wrong count has to stop the test here.
    ASSERT_EQ(picture->sections.size(), 9u);
    EXPECT_FALSE(picture->Solved()) << "the room starts astray";
    struct Case {
        const char* what;
        std::array<int, 9> indexes;
        bool whole;
    };
    // A single stray section is tried at the last, first and middle place, each with a different
    // index, so a scan that skips an end or accepts some nonzero turn is caught.
    const Case cases[] = {
        {"all upright", {0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"the last a quarter off", {0, 0, 0, 0, 0, 0, 0, 0, 1}, false},
        {"the first upside down", {2, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"the middle three quarters", {0, 0, 0, 0, 3, 0, 0, 0, 0}, false},
        {"the start", {3, 2, 0, 1, 3, 3, 2, 0, 3}, false},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < 9; ++i) picture->sections[i]->rotationIndex = c.indexes[i];
        EXPECT_EQ(picture->Solved(), c.whole) << c.what;
    }
}
