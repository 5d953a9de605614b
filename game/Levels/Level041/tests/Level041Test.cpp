// Room 041, the current through the wire grid: boards drawn as six rows of four pieces (box
// drawing characters for the open sides), traced from the two entries beside the feed at the top
// right. Each case says which pieces glow and which lamps light; only all four lamps open the
// room. The real board's pieces are given the sides; its lamps hang under the bottom row.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "game/Levels/Level041/Level041Cell.h"
#include "game/Levels/Level041/Level041Controller.h"

using namespace roomstest;

namespace {
struct Level041Grid {
    const char* name;
    std::vector<std::u32string> rows;  // 6 rows of 4 pieces; '·' has no wire
    std::vector<std::string> glowing;  // 6 rows of 4: '*' where the wire glows after the trace
    std::string lamps;                 // the four lamps left to right: '*' lit
};
void PrintTo(const Level041Grid& g, std::ostream* os) {
    *os << g.name;
}

// Open sides, TOP RIGHT BOTTOM LEFT, of a box drawing character.
std::vector<int> Level041Sides(char32_t piece) {
    switch (piece) {
        case U'─': return {0, 1, 0, 1};
        case U'│': return {1, 0, 1, 0};
        case U'└': return {1, 1, 0, 0};
        case U'┘': return {1, 0, 0, 1};
        case U'┌': return {0, 1, 1, 0};
        case U'┐': return {0, 0, 1, 1};
        case U'├': return {1, 1, 1, 0};
        case U'┤': return {1, 0, 1, 1};
        case U'┬': return {0, 1, 1, 1};
        case U'┴': return {1, 1, 0, 1};
        case U'┼': return {1, 1, 1, 1};
        case U'╵': return {1, 0, 0, 0};
        case U'╶': return {0, 1, 0, 0};
        case U'╷': return {0, 0, 1, 0};
        case U'╴': return {0, 0, 0, 1};
        default: return {0, 0, 0, 0};
    }
}
}  // namespace

class Room041Current : public testing::TestWithParam<Level041Grid> {};

TEST_P(Room041Current, TheCurrentRunsThroughOpenSidesThatMeetAndLightsSocketsFromAbove) {
    const Level041Grid& g = GetParam();
    RoomsWorld w(RoomsWorld::PlayerAt(41));
    ASSERT_TRUE(w.Enter(41));
    auto* board = w.InRoom(41, "Board")->GetComponent<Level041Controller>();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->cells.size(), 24u);
    for (int r = 0; r < Level041Controller::ROWS; ++r)
        for (int c = 0; c < Level041Controller::COLUMNS; ++c)
            board->CellAt(r, c)->sides = Level041Sides(g.rows[r][c]);
    board->CheckPuzzle();
    for (int r = 0; r < Level041Controller::ROWS; ++r) {
        std::string glow;
        for (int c = 0; c < Level041Controller::COLUMNS; ++c)
            glow += board->CellAt(r, c)->litWire->activeSelf() ? '*' : '.';
        EXPECT_EQ(glow, g.glowing[r]) << "row " << r;
    }
    std::string lamps;
    for (const auto& lamp : board->contacts) lamps += lamp->activeSelf() ? '*' : '.';
    EXPECT_EQ(lamps, g.lamps);
    const bool opens = g.lamps == "****";
    w.Run(1.5f);
    EXPECT_EQ(w.Plays("Electricity"), opens ? 1 : 0);
    EXPECT_EQ(w.Plays("OpenDoor"), opens ? 1 : 0);
    if (!opens) {  // traced afresh after every turn
        for (const auto& cell : board->cells) EXPECT_EQ(cell->sidesUsage, std::vector<int>(4, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, Room041Current,
    testing::Values(
        // The room's own solution: four paths down to the four sockets.
        Level041Grid{"TheSolution",
                     {U"┌──┐", U"│··│", U"├┐·│", U"│├┐┤", U"││││", U"╵╵╵╵"},
                     {"****", "*..*", "**.*", "****", "****", "****"},
                     "****"},
        // Three lamps are not enough: the third column's path is cut at its corner.
        Level041Grid{"ThreeLamps",
                     {U"┌──┐", U"│··│", U"├┐·│", U"│├─┤", U"││││", U"╵╵╵╵"},
                     {"****", "*..*", "**.*", "****", "**.*", "**.*"},
                     "**.*"},
        // A piece whose side facing the current is closed stops it there, even when its other
        // sides are open: the top row's straight wire stands upright.
        Level041Grid{"AClosedEntryStopsTheCurrent",
                     {U"┌─│┐", U"│··│", U"├┐·│", U"│├┐┤", U"││││", U"╵╵╵╵"},
                     {"...*", "...*", "...*", "...*", "...*", "...*"},
                     "...*"},
        // Both entries closed: only the feed is live.
        Level041Grid{"NoEntryOpen",
                     {U"┌─│┐", U"│··─", U"├┐·│", U"│├┐┤", U"││││", U"╵╵╵╵"},
                     {"...*", "....", "....", "....", "....", "...."},
                     "...."},
        // A ring of four pieces fed from the top row: each side is entered once per trace, so
        // the trace ends, and the ring glows whole.
        Level041Grid{"ALoopEnds",
                     {U"·┬─┐", U"┌┼┐│", U"└┴┘│", U"···│", U"···│", U"···╵"},
                     {".***", "****", "****", "...*", "...*", "...*"},
                     "...*"},
        // A socket reached from its side (turned to face left) stays dark though current
        // enters it; one reached from above lights.
        Level041Grid{"ASocketLightsOnlyFromAbove",
                     {U"┌──┐", U"│··│", U"│··│", U"│··│", U"└╴·│", U"···╵"},
                     {"****", "*..*", "*..*", "*..*", "**.*", "...*"},
                     "...*"},
        // Current that comes back round to the feed runs through it and on: the top row's
        // entry alone reaches the fourth column through the feed's bottom.
        Level041Grid{"TheFeedPassesTheCurrentOn",
                     {U"·┌─┐", U"·└─┘", U"····", U"····", U"····", U"····"},
                     {".***", ".***", "....", "....", "....", "...."},
                     "...."},
        // Open sides at the board's edge lead nowhere and end the trace.
        Level041Grid{"TheEdgeEndsTheCurrent",
                     {U"┼┼┼┐", U"┼··┼", U"···│", U"···│", U"···│", U"···╵"},
                     {"****", "*..*", "...*", "...*", "...*", "...*"},
                     "...*"}),
    [](const testing::TestParamInfo<Level041Grid>& param) { return std::string(param.param.name); });
