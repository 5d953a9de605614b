// Room 038, the boxes' order: which taps open the next box, which shut them all and start the
// order over, and that the boxes take no taps once the last one (with the key) is open.
#include <gtest/gtest.h>

#include <string>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "game/Levels/Level038/Level038Box.h"
#include "game/Levels/Level038/Level038Controller.h"

using namespace roomstest;

namespace room038 {
// Boxes written as letters: T triangle, S star, C circle, Q square (the note's order is TSCQ).
const char* Level038Name(char c) {
    return c == 'T' ? "TriangleBox" : c == 'S' ? "StarBox" : c == 'C' ? "CircleBox" : "SquareBox";
}
Level038Box* Level038BoxOf(RoomsWorld& w, char c) {
    return w.InRoom(38, Level038Name(c))->GetComponent<Level038Box>();
}
std::string Level038OpenBoxes(RoomsWorld& w) {
    std::string open;
    for (char c : std::string("TSCQ"))
        if (Level038BoxOf(w, c)->IsOpened()) open += c;
    return open;
}
}  // namespace room038
using namespace room038;

TEST(Room038, TapOnBoxOpensTheNoteOrderAndShutsEveryBoxOnAMismatch) {
    RoomsWorld w(RoomsWorld::PlayerAt(38));
    ASSERT_TRUE(w.Enter(38));
    auto* boxes = w.Find("/SceneHolder/Level038")->GetComponent<Level038Controller>();
    ASSERT_NE(boxes, nullptr);
    ASSERT_EQ(boxes->sequence.size(), 4u);
    for (char c : std::string("TSCQ")) ASSERT_NE(Level038BoxOf(w, c), nullptr) << c;
    struct Case {
        const char* what;
        const char* taps;
        int index;         // the count after them
        const char* open;  // the boxes left open
        int errors;
    };
    const Case cases[] = {
        {"the first box", "T", 1, "T", 0},
        {"three of four", "TSC", 3, "TSC", 0},
        {"a wrong first box", "S", 0, "", 1},
        {"the key's box first", "Q", 0, "", 1},
        {"the open first box again where the star is due", "TT", 0, "", 1},
        {"the open star again where the circle is due", "TSS", 0, "", 1},
        {"the square before the circle", "TSQ", 0, "", 1},
        {"the circle before the star", "TC", 0, "", 1},
        {"two mistakes in a row", "TCC", 0, "", 2},
        {"starting over after a mismatch", "TSQTS", 2, "TS", 1},
        {"a wrong box after a mismatch is another", "TQS", 0, "", 2},
    };
    for (const Case& c : cases) {
        boxes->index = 0;
        for (char b : std::string("TSCQ")) Level038BoxOf(w, b)->Close();
        w.Run(2);  // the sound pool is free again
        const int errorsBefore = w.Plays("Error");
        for (const char* t = c.taps; *t; ++t) boxes->TapOnBox(Level038BoxOf(w, *t));
        w.Run(0.1f);
        EXPECT_EQ(boxes->index, c.index) << c.what;
        EXPECT_EQ(Level038OpenBoxes(w), c.open) << c.what;
        EXPECT_EQ(w.Plays("Error") - errorsBefore, c.errors) << c.what;
        EXPECT_TRUE(Level038BoxOf(w, 'T')->enabled()) << c.what;
    }

    // The whole order: every box open, the key inside reachable, and the boxes done with.
    boxes->index = 0;
    for (char b : std::string("TSCQ")) Level038BoxOf(w, b)->Close();
    for (char t : std::string("TSCQ")) boxes->TapOnBox(Level038BoxOf(w, t));
    w.Run(0.1f);
    EXPECT_EQ(boxes->index, 4);
    EXPECT_EQ(Level038OpenBoxes(w), "TSCQ");
    EXPECT_TRUE(w.InRoom(38, "SquareBox/OpenedLid/Key")->activeInHierarchy());
    for (char b : std::string("TSCQ")) EXPECT_FALSE(Level038BoxOf(w, b)->enabled()) << b;
    EXPECT_EQ(w.prefs().GetInt("LEVEL038_STATE", 0), 1);
}
