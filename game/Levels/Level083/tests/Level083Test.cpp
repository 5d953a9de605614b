// Room 083: which way a tapped tile slides when more than one neighbour is a gap, and the pipe
// test on boards the room's own layout never shows (loops, stray pipes, a drain the pipe misses).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level083/Level083Cell.h"
#include "game/Levels/Level083/Level083Controller.h"

namespace {

// A board of sixteen places, each tile drawn by its open sides ("LTRB"), "-" for a gap; the text
// lists places 0..15, the bottom row first.
struct Room083Board {
    engine::Scene scene;
    Level083Controller* controller = nullptr;
    std::vector<Level083Cell*> tiles;  // by the place they started at

    // Builds the board in place order, because the index in `cells` is the place. Should the
    // controller's Awake run while `cells` is still empty, At finds no tile and the scramble
    // changes nothing.
    explicit Room083Board(const std::vector<std::string>& pieces) {
        engine::GameObject* panel = scene.CreateObject("Panel");
        controller = panel->AddComponent<Level083Controller>();
        for (int p = 0; p < Level083Controller::CELLS; ++p) {
            engine::GameObject* tile =
                scene.CreateObject("Tile" + std::to_string(p), panel->transform());
            // One unit per column and row, so a test can work out where a tile should stand: place
            // 6 lies at x 2, y 1.
            tile->transform()->SetLocalPosition(
                {static_cast<float>(p % 4), static_cast<float>(p / 4), 0});
            auto* cell = tile->AddComponent<Level083Cell>();
            const std::string& piece = pieces[static_cast<size_t>(p)];
            cell->Empty = piece == "-";
            for (char side : piece) {
                // The letter's index in "LTRB" is its Direction value: L 0, T 1, R 2, B 3. The "-"
                // of a gap is not found, so a gap has no open sides.
                const size_t at = std::string("LTRB").find(side);
                if (at != std::string::npos)
                    cell->openedDirections.push_back(static_cast<Level083Cell::Direction>(at));
            }
            cell->controller = controller;
            controller->cells.emplace_back(cell);
            tiles.push_back(cell);
        }
    }
    // `tile` is the place the tile started at; the result is the place it stands at now.
    int PlaceOf(int tile) const { return controller->GetCellID(tiles[static_cast<size_t>(tile)]); }
    // Asks the same two questions as the controller's Check but without calling it, so no sound,
    // tween or door comes into play.
    bool Solved() const {
        const Level083Cell* inlet = controller->cells[Level083Controller::INLET].get();
        return inlet->DirectionOpened(Level083Cell::Direction::Left) &&
               controller->CheckConnections(inlet, Level083Cell::Direction::Left, 0);
    }
};

// The open sides are the same on every tile, as sliding looks only at which places are empty.
std::vector<std::string> Room083Gaps(std::initializer_list<int> gaps) {
    std::vector<std::string> pieces(16, "LR");
    for (int gap : gaps) pieces[static_cast<size_t>(gap)] = "-";
    return pieces;
}

}  // namespace

// Place 5 has all four neighbours: 6 to the right, 4 to the left, 9 above and 1 below. The slides
// are fast ones, so order, position and Busy are settled when FlipCell returns. Places 3 and 4
// follow each other in number but sit at opposite ends of two rows, which is what the two edge
// cases test.
TEST(Room083, ATappedTileTakesTheGapToItsRightThenLeftThenAboveThenBelow) {
    struct Case {
        const char* name;
        int tapped;
        std::initializer_list<int> gaps;
        int endsAt;
    };
    const Case cases[] = {
        {"right before above", 5, {6, 9}, 6},
        {"right before left", 5, {4, 6}, 6},
        {"left before above and below", 5, {4, 9, 1}, 4},
        {"above before below", 5, {9, 1}, 9},
        {"below, the only way", 5, {1}, 1},
        {"no gap beside it", 5, {15}, 5},
        {"the right edge does not wrap round to the next row", 3, {4}, 3},
        {"the left edge does not wrap round to the row below", 4, {3}, 4},
    };
    for (const Case& c : cases) {
        Room083Board board(Room083Gaps(c.gaps));
        board.controller->FlipCell(board.tiles[static_cast<size_t>(c.tapped)], true);
        EXPECT_EQ(board.PlaceOf(c.tapped), c.endsAt) << c.name;
        const engine::Vec3 at =
            board.tiles[static_cast<size_t>(c.tapped)]->transform()->localPosition();
        EXPECT_EQ(at.x, static_cast<float>(c.endsAt % 4)) << c.name;
        EXPECT_EQ(at.y, static_cast<float>(c.endsAt / 4)) << c.name;
        EXPECT_FALSE(board.controller->Busy) << c.name;
    }
}

TEST(Room083, APipeMustRunFromTheLeftOfPlace8OutOfTheBottomOfPlace2) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;  // places 0..15, bottom row first
        bool solved;
    };
    // The straight way: 8 -> 9 -> 10 turns down -> 6 -> 2 out of the bottom.
    const std::vector<std::string> way = {"",   "",   "TB", "", "", "", "TB", "",
                                          "LR", "LR", "LB", "", "", "", "",   "-"};
    // The extra pipes open towards the way, but the way does not open back: 10 has no right or top
    // side for 11 and 14, and neither 9 nor 6 opens towards 5.
    std::vector<std::string> stray = way;
    stray[11] = "LTRB";
    stray[14] = "LRB";
    stray[5] = "TRB";
    // The pipe reaches 2 from above, turns right into 3 and leaves through the bottom there. Place
    // 2 itself is closed below, so it is no exit.
    std::vector<std::string> closedDrain = way;
    closedDrain[2] = "TR";
    closedDrain[3] = "LB";  // out of the bottom, but of place 3
    // From 8 the pipe still runs on through 12, 13, 9, 10 and 6 to 2. Only the missing left side
    // of place 8 makes this board fail.
    std::vector<std::string> noInlet = way;
    noInlet[8] = "TR";
    noInlet[12] = "RB";
    noInlet[13] = "LB";
    noInlet[9] = "LTR";
    // Two rings share the link between 8 and 9: one goes up through 12 and 13, the other down
    // through 4 and 5. Place 9 has no right side, so nothing leads on to 10, and the search has to
    // end without an exit instead of circling.
    std::vector<std::string> loop = {"",    "",   "", "", "RT", "LT", "", "",
                                     "LRB", "LB", "", "", "",   "",   "", "-"};
    loop[8] = "LRTB";
    loop[12] = "RB";
    loop[13] = "LB";
    loop[9] = "LTB";
    loop[5] = "LT";
    loop[4] = "RT";
    // Here 6 turns right into 7, which leads down through 3. Place 2 is still open at its bottom,
    // but 6 no longer feeds it, so an open drain alone is not enough.
    std::vector<std::string> shiftedOut = way;
    shiftedOut[6] = "TR";
    shiftedOut[7] = "LB";
    shiftedOut[3] = "TB";
    const Case cases[] = {
        {"the straight way", way, true},
        {"pipes open elsewhere change nothing", stray, true},
        {"a pipe out of the bottom of another place", closedDrain, false},
        {"a pipe the inlet does not feed", noInlet, false},
        {"a loop that never reaches the drain", loop, false},
        {"out of the bottom of place 3 instead", shiftedOut, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Room083Board(c.pieces).Solved(), c.solved) << c.name;
}
