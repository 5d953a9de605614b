// Room 033, the board's order with its repeated buttons: which presses move the count on, which
// start it again, and that the board takes no press while it shakes off a wrong one.
#include <gtest/gtest.h>

#include <string>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/Levels/Level033/Level033Button.h"
#include "game/Levels/Level033/Level033Controller.h"

using namespace roomstest;

namespace room033 {
// Presses written as letters: S star, C circle, T triangle, Q square; '.' waits out a shake.
Level033Button* Button(RoomsWorld& w, char c) {
    const char* name = c == 'S'   ? "StarButton"
                       : c == 'C' ? "CircleButton"
                       : c == 'T' ? "TriangleButton"
                                  : "SquareButton";
    return w.InRoom(33, std::string("Board/") + name)->GetComponent<Level033Button>();
}
}  // namespace room033
using namespace room033;

TEST(Room033, PressButtonCountsTheOrderWithItsRepeatsAndStartsAgainOnAMismatch) {
    RoomsWorld w(RoomsWorld::PlayerAt(33));
    ASSERT_TRUE(w.Enter(33));
    auto* board = w.InRoom(33, "Board")->GetComponent<Level033Controller>();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->sequence.size(), 6u);
    struct Case {
        const char* what;
        const char* presses;
        int index;  // the count after them
        int errors;
    };
    const Case cases[] = {
        {"the first press", "S", 1, 0},
        {"the circle twice", "SCC", 3, 0},
        {"five of six", "SCCTQ", 5, 0},
        {"the circle once too few", "SCT", 0, 1},
        {"the circle once too often", "SCCC", 0, 1},
        {"a wrong first press", "C", 0, 1},
        {"the star again where the circle comes", "SS", 0, 1},
        {"after a mismatch the order starts at its first button", "SCQ.C", 0, 2},
        {"starting over after a mismatch", "SCQ.SCC", 3, 1},
        {"a press during the shake counts for nothing", "SQS", 0, 1},
        {"after the shake the star starts it", "SQ.S", 1, 1},
    };
    for (const Case& c : cases) {
        board->index = 0;
        board->locked = false;
        const int errorsBefore = w.Plays("Error");
        for (const char* p = c.presses; *p; ++p) {
            if (*p == '.') {
                w.Run(0.5f);
                continue;
            }
            board->PressButton(Button(w, *p));
        }
        EXPECT_EQ(board->index, c.index) << c.what;
        EXPECT_EQ(w.Plays("Error") - errorsBefore, c.errors) << c.what;
        w.Run(0.5f);  // any shake is over before the next case
        EXPECT_FALSE(board->locked) << c.what;
    }
    EXPECT_EQ(w.Plays("Success"), 0);
}

TEST(Room033, TheWholeOrderLocksTheBoardAndOpensTheRoom) {
    RoomsWorld w(RoomsWorld::PlayerAt(33));
    ASSERT_TRUE(w.Enter(33));
    auto* board = w.InRoom(33, "Board")->GetComponent<Level033Controller>();
    ASSERT_NE(board, nullptr);
    for (char c : std::string("SCCTQS")) board->PressButton(Button(w, c));
    EXPECT_TRUE(board->locked);
    EXPECT_EQ(w.Plays("Success"), 1);
    board->PressButton(Button(w, 'S'));  // the board is going: nothing more counts
    EXPECT_EQ(w.Plays("Error"), 0);
    EXPECT_FALSE(
        w.InRoom(33, "Board/StarButton")->GetComponent<engine::BoxCollider2D>()->enabled());
    w.Run(3);
    EXPECT_TRUE(board->locked);
    EXPECT_EQ(w.prefs().GetInt("LEVEL033_STATE", 0), 2);
}
