// The kit's walk along open sides, on small boards drawn as text: each cell lists the sides its
// piece is open on (L, T, R, B), rows from the top of the drawing down; the walk starts at the
// first cell entered from the left and ends at the exit cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Interaction/OpenSidesPath.h"

namespace {

enum OpenSidesTestSide { LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3 };

struct OpenSidesGrid {
    int width;
    std::vector<std::string> cells;  // drawn top row first
    int exit;                        // a cell index, counted like `cells`
    int depthLimit;

    bool Open(int cell, int side) const {
        static constexpr char NAMES[] = "LTRB";
        return cells[static_cast<size_t>(cell)].find(NAMES[side]) != std::string::npos;
    }
    OpenSidesPath::Board Walk() const {
        OpenSidesPath::Board board;
        board.size = static_cast<int>(cells.size());
        board.depthLimit = depthLimit;
        board.isExit = [this](int cell) { return cell == exit; };
        board.sides = [](int) { return std::vector<int>{LEFT, TOP, RIGHT, BOTTOM}; };
        board.opens = [this](int cell, int side) { return Open(cell, side); };
        board.neighbour = [this](int cell, int side) {
            const int size = static_cast<int>(cells.size());
            const int column = cell % width;
            switch (side) {
                case LEFT:
                    return column > 0 ? cell - 1 : -1;
                case RIGHT:
                    return column < width - 1 ? cell + 1 : -1;
                case TOP:
                    return cell - width >= 0 ? cell - width : -1;
                default:
                    return cell + width < size ? cell + width : -1;
            }
        };
        return board;
    }
};

}  // namespace

TEST(OpenSidesPath, WalksOnlyThroughSidesOpenOnBothPieces) {
    struct Case {
        const char* name;
        OpenSidesGrid board;
        bool connected;
    };
    const Case cases[] = {
        {"a straight run", {3, {"LR", "LR", "LR"}, 2, 32}, true},
        {"a bend down and on", {2, {"LB", "", "TR", "L"}, 3, 32}, true},
        {"the far piece turns its back", {3, {"LR", "TB", "LR"}, 2, 32}, false},
        {"open toward a closed neighbour", {2, {"LR", "T"}, 1, 32}, false},
        {"never out by the side it came in", {2, {"L", "LR"}, 1, 32}, false},
        {"the edge of the board is no way on", {1, {"LT"}, -1, 32}, false},
        {"the first way is a dead end, the second goes",
         {3, {"LTRB", "L", "", "TR", "LR", "L"}, 5, 32},
         true},
        {"another open pipe elsewhere changes nothing",
         {2, {"LR", "LRTB", "LTRB", "LTRB"}, 1, 32},
         true},
        {"a loop round and round without an exit ends",
         {2, {"LRB", "LB", "TR", "LT"}, -1, 32},
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenSidesPath::Connected(c.board.Walk(), 0, LEFT), c.connected) << c.name;
}

TEST(OpenSidesPath, GivesUpAfterTheDepthLimit) {
    // Five pieces in a row: the exit is four steps from the start.
    const std::vector<std::string> row(5, "LR");
    EXPECT_TRUE(OpenSidesPath::Connected(OpenSidesGrid{5, row, 4, 5}.Walk(), 0, LEFT));
    EXPECT_FALSE(OpenSidesPath::Connected(OpenSidesGrid{5, row, 4, 4}.Walk(), 0, LEFT));
    EXPECT_FALSE(OpenSidesPath::Connected(OpenSidesGrid{5, row, 0, 0}.Walk(), 0, LEFT))
        << "no step allowed: not even the start is looked at";
}

TEST(OpenSidesPath, ABoardOfCrossingsWithoutAnExitIsQuicklyGivenUp) {
    // Every piece a cross: walks double at every cell, far too many to walk one by one to 72 steps.
    const OpenSidesGrid crosses{6, std::vector<std::string>(36, "LTRB"), -1, 72};
    EXPECT_FALSE(OpenSidesPath::Connected(crosses.Walk(), 0, LEFT));
    OpenSidesGrid corner = crosses;
    corner.exit = 35;
    EXPECT_TRUE(OpenSidesPath::Connected(corner.Walk(), 0, LEFT));
}
