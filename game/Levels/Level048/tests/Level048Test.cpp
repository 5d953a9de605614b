// Room 048, the token board: the grooves drawn are the links the holes hold, a token moves only
// along a groove into an empty hole, the board is solved only with every rim holding its token,
// and the start can be brought to the goal (a search over the board's own moves).
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Help/HelpController.h"
#include "game/Help/HelpManager.h"
#include "game/Levels/Level048/Level048Cell.h"
#include "game/Levels/Level048/Level048Controller.h"

using namespace roomstest;

namespace room048 {
// Each name is also the name of a child of the Board object, which is how Open finds the hole, so
// renaming one in the room means changing it here too.
const std::vector<std::string> HOLES = {"TopLeft",    "Top",    "TopRight",   "Middle",
                                        "BottomLeft", "Bottom", "BottomRight"};
using Layout = std::map<std::string, std::string>;  // hole -> token ("Circle", ...)

// The pointers belong to the room inside the RoomsWorld, so a Board must not be used after that
// world is gone. A token keeps its renderer while it travels, which is why tokens are keyed by
// their own name and not by hole.
struct Board {
    Level048Controller* controller = nullptr;
    std::map<std::string, Level048Cell*> cells;
    std::map<std::string, engine::SpriteRenderer*> tokens;
};

// Call this before the first Place: the tokens are found through the holes that hold them on
// entry, so one that no hole held would be missing from the map.
Board Open(RoomsWorld& w) {
    Board board;
    board.controller = w.InRoom(48, "Board")->GetComponent<Level048Controller>();
    for (const std::string& hole : HOLES) {
        board.cells[hole] = w.InRoom(48, "Board/" + hole)->GetComponent<Level048Cell>();
        // A hole without a cell stays in the map as null, so the first test can name it when its
        // assertion fails.
        if (Level048Cell* cell = board.cells[hole]; cell && cell->currentPoint)
            board.tokens[cell->currentPoint->gameObject()->name] = cell->currentPoint.get();
    }
    return board;
}

// Puts the tokens where `layout` says, as if they had been moved there.
void Place(Board& board, const Layout& layout) {
    // All holes are emptied before any is filled. Clearing them one by one while filling could
    // wipe a token just placed. A token the layout leaves out keeps its place in the scene, but no
    // hole refers to it any more.
    for (auto& [hole, cell] : board.cells) cell->currentPoint = nullptr;
    for (const auto& [hole, token] : layout) {
        Level048Cell* cell = board.cells.at(hole);
        engine::SpriteRenderer* renderer = board.tokens.at(token);
        renderer->transform()->SetParent(cell->transform(), false);
        renderer->transform()->SetLocalPosition(cell->zeroPosition);
        // The previous case may have left this token picked up at 0.8, and the scale checks need
        // it to begin at full size.
        renderer->transform()->SetLocalScale({1, 1, 1});
        cell->currentPoint = renderer;
    }
    // A selection left over from the last case would turn the next first tap into a move.
    board.controller->selectedCell = nullptr;
    board.controller->locked = false;
}

// An empty hole gets no entry at all, so two layouts are equal exactly when the same holes hold
// the same tokens.
Layout Read(const Board& board) {
    Layout layout;
    for (const auto& [hole, cell] : board.cells)
        if (cell->currentPoint) layout[hole] = cell->currentPoint->gameObject()->name;
    return layout;
}

const Layout START = {{"TopLeft", "Circle"}, {"Top", "Triangle"}, {"TopRight", "Square"}};
// The triangle ends where it began, yet it has to step aside: the circle and the square can only
// change ends through the hole it stands in.
const Layout GOAL = {{"TopLeft", "Square"}, {"Top", "Triangle"}, {"TopRight", "Circle"}};
}  // namespace room048
using namespace room048;

TEST(Room048, TheGroovesOnTheBoardAreTheLinksBothWays) {
    RoomsWorld w(RoomsWorld::PlayerAt(48));
    ASSERT_TRUE(w.Enter(48));
    Board board = Open(w);
    ASSERT_NE(board.controller, nullptr);
    for (const std::string& hole : HOLES) ASSERT_NE(board.cells[hole], nullptr) << hole;
    // The picture's grooves: the top row, down the middle, the bottom row.
    const std::set<std::pair<std::string, std::string>> grooves = {
        {"Top", "TopLeft"},   {"Top", "TopRight"},      {"Middle", "Top"},
        {"Bottom", "Middle"}, {"Bottom", "BottomLeft"}, {"Bottom", "BottomRight"}};
    // All 49 ordered pairs are tried, so a link held by only one of its two holes fails, and so
    // does a hole linked with itself.
    for (const std::string& a : HOLES)
        for (const std::string& b : HOLES) {
            // Each groove is listed once with the alphabetically smaller name first, and the pair
            // is sorted the same way before the lookup: Top to Middle is looked up as Middle, Top.
            // A groove listed the other way round would never be found.
            const bool drawn = grooves.count({std::min(a, b), std::max(a, b)}) > 0;
            EXPECT_EQ(board.cells[a]->LinkedWith(board.cells[b]), drawn) << a << " to " << b;
        }
    EXPECT_FALSE(board.cells["Top"]->LinkedWith(nullptr));
    // The later tests use START as a plain constant, so this is where it is tied to the layout the
    // room really opens with.
    EXPECT_EQ(Read(board), START);

    // Each rim wants the token of its own shape: the hole's picture names it.
    ASSERT_EQ(board.controller->cellsToCheck.size(), 3u);
    for (const engine::Ref<Level048Cell>& cell : board.controller->cellsToCheck) {
        ASSERT_TRUE(cell && cell->requiredPoint);
        const std::string hole = cell->GetComponent<engine::SpriteRenderer>()->sprite->sourceFile();
        const std::string wanted = cell->requiredPoint->sourceFile();
        // "Token" has five letters, so this keeps what follows its last occurrence: a name ending
        // in TokenCircle leaves Circle, and the hole's picture must then contain HoleCircle.
        const std::string shape = wanted.substr(wanted.rfind("Token") + 5);
        EXPECT_NE(hole.find("Hole" + shape), std::string::npos) << hole << " wants " << wanted;
    }
}

TEST(Room048, ATokenMovesAlongAGrooveIntoAnEmptyHoleOnly) {
    RoomsWorld w(RoomsWorld::PlayerAt(48));
    ASSERT_TRUE(w.Enter(48));
    Board board = Open(w);
    struct Case {
        const char* what;
        Layout before;
        std::string first, second;
        Layout after;
    };
    const Layout rest = {{"Top", "Triangle"}, {"TopRight", "Square"}};
    // The order matters at the end: the checks after the loop read the selection left by the last
    // case, the one whose first tap lands on an empty hole.
    const Case cases[] = {
        {"down the groove into the middle",
         START,
         "Top",
         "Middle",
         {{"TopLeft", "Circle"}, {"Middle", "Triangle"}, {"TopRight", "Square"}}},
        {"and back up again",
         {{"TopLeft", "Circle"}, {"Middle", "Triangle"}},
         "Middle",
         "Top",
         {{"TopLeft", "Circle"}, {"Top", "Triangle"}}},
        {"along the bottom row",
         {{"Bottom", "Circle"}},
         "Bottom",
         "BottomRight",
         {{"BottomRight", "Circle"}}},
        {"into a hole that is taken", START, "Top", "TopLeft", START},
        {"no groove from the corner to the middle",
         {{"TopLeft", "Circle"}},
         "TopLeft",
         "Middle",
         {{"TopLeft", "Circle"}}},
        {"no groove across the row's gap",
         {{"TopLeft", "Circle"}},
         "TopLeft",
         "TopRight",
         {{"TopLeft", "Circle"}}},
        {"no groove from the middle to a bottom corner",
         {{"Middle", "Square"}},
         "Middle",
         "BottomLeft",
         {{"Middle", "Square"}}},
        {"the same hole twice puts it back", START, "TopRight", "TopRight", START},
        {"an empty hole first picks nothing up", rest, "Middle", "Top", rest},
    };
    for (const Case& c : cases) {
        Place(board, c.before);
        board.controller->SelectCell(board.cells.at(c.first));
        board.controller->SelectCell(board.cells.at(c.second));
        // Both taps come with no time between them, so the second must be accepted while the
        // picked token is still shrinking. The wait then outlasts SELECT_TIME, 0.5 seconds, so the
        // scales below are read at rest.
        w.Run(0.7f);
        EXPECT_EQ(Read(board), c.after) << c.what;
        EXPECT_FALSE(board.controller->locked) << c.what;
        for (const auto& [hole, token] : Read(board)) {
            engine::Transform* t = board.tokens.at(token)->transform();
            // The cell's reference and the token's parent are separate records of one move; a
            // token whose parent did not follow would be drawn in the wrong hole.
            EXPECT_EQ(t->parent(), board.cells.at(hole)->transform()) << c.what << ": " << token;
            const bool picked = board.controller->selectedCell.get() == board.cells.at(hole);
            // A token still selected after both taps must stand at 0.8 and the others at 1, as
            // with Top in the last case.
            EXPECT_FLOAT_EQ(t->localScale().x, picked ? Level048Controller::SELECTED_SCALE : 1)
                << c.what << ": " << token;
        }
    }
    // The empty hole picked nothing up, so the token tapped after it is now picked up.
    EXPECT_EQ(board.controller->selectedCell.get(), board.cells["Top"]);
    // No case ends in the goal layout, so a chime here would mean the board was taken as solved
    // too early.
    EXPECT_EQ(w.Plays("Success"), 0);
}

TEST(Room048, SolvedOnlyWithEveryRimHoldingItsOwnToken) {
    RoomsWorld w(RoomsWorld::PlayerAt(48));
    ASSERT_TRUE(w.Enter(48));
    Board board = Open(w);
    struct Case {
        const char* what;
        Layout layout;
        bool solved;
    };
    // The layouts are set directly and judged at once, without taps or tweens, so only the rule in
    // Solved is tested.
    const Case cases[] = {
        {"the goal", GOAL, true},
        {"the start", START, false},
        {"the triangle down in the middle",
         {{"TopLeft", "Square"}, {"Middle", "Triangle"}, {"TopRight", "Circle"}},
         false},
        {"the square still on its way",
         {{"Top", "Square"}, {"TopRight", "Circle"}, {"Middle", "Triangle"}},
         false},
        {"all three in the bottom row",
         {{"BottomLeft", "Square"}, {"Bottom", "Triangle"}, {"BottomRight", "Circle"}},
         false},
        {"a rim with a token of another shape",
         {{"TopLeft", "Square"}, {"Top", "Circle"}, {"TopRight", "Triangle"}},
         false},
        {"nothing on the board", {}, false},
    };
    for (const Case& c : cases) {
        Place(board, c.layout);
        EXPECT_EQ(board.controller->Solved(), c.solved) << c.what;
    }
    // A hole that wants nothing is content, empty or not.
    Place(board, {{"Middle", "Circle"}});
    EXPECT_TRUE(board.cells["Middle"]->Valid());
    EXPECT_TRUE(board.cells["Bottom"]->Valid());
    EXPECT_FALSE(board.cells["TopRight"]->Valid());

    // An unsolved check hands the board back to the player; nothing chimes.
    Place(board, START);
    // Set by hand to stand for the end of a move, when the board is still locked and Check has to
    // release it.
    board.controller->locked = true;
    board.controller->Check();
    EXPECT_FALSE(board.controller->locked);
    // Longer than SHRINK_TIME, 1 second, so a board that had wrongly begun to leave would be gone
    // by the checks below.
    w.Run(1.2f);
    EXPECT_EQ(w.Plays("Success"), 0);
    EXPECT_TRUE(w.InRoom(48, "Board")->activeSelf());
    EXPECT_EQ(w.prefs().GetInt("LEVEL048_STATE", 0), 1);
}

TEST(Room048, TheStartReachesTheGoalInTenMoves) {
    // Breadth first over the board's own moves (its links and its empty holes), checking each
    // layout with the board's own test: the goal is reachable and takes ten moves at the least.
    RoomsWorld w(RoomsWorld::PlayerAt(48));
    ASSERT_TRUE(w.Enter(48));
    Board board = Open(w);
    // The map is also the record of layouts already seen. Three tokens in seven holes give at most
    // 7 * 6 * 5 = 210 layouts, so the search must end, and found stays -1 if the goal is out of
    // reach.
    std::map<Layout, int> depth = {{START, 0}};
    std::deque<Layout> queue = {START};
    int found = -1;
    while (!queue.empty() && found < 0) {
        const Layout layout = queue.front();
        queue.pop_front();
        // Solved reads the cells and not the map, so each layout has to be put on the real board
        // before it is judged.
        Place(board, layout);
        if (board.controller->Solved()) {
            found = depth[layout];
            break;
        }
        for (const auto& [from, token] : layout)
            for (const std::string& to : HOLES) {
                // The hole a token stands in counts as taken, so staying put is never a move.
                if (layout.count(to) || !board.cells[from]->LinkedWith(board.cells[to])) continue;
                Layout next = layout;
                next.erase(from);
                next[to] = token;
                // Only a layout not seen before is queued, at one move more than its parent. From
                // START the one move is Top to Middle, at depth 1; moving the triangle back up
                // gives START again, which emplace refuses. Shallower layouts leave the queue
                // first, so the first solved one has the fewest moves.
                if (depth.emplace(next, depth[layout] + 1).second) queue.push_back(next);
            }
    }
    EXPECT_EQ(found, 10);
}

TEST(Room048, AnEmptyHoleTappedWithNothingPickedUpStillMovesTheWalkthrough) {
    RoomsWorld w(RoomsWorld::PlayerAt(48));
    ASSERT_TRUE(w.EnterInHelpMode(48));
    Board board = Open(w);
    HelpController* help = HelpManager::Instance()->controller();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->currentFrameIndex(), 0);
    board.controller->SelectCell(board.cells["BottomLeft"]);
    w.Run(0.1f);
    EXPECT_EQ(help->currentFrameIndex(), 1);
    EXPECT_EQ(board.controller->selectedCell.get(), nullptr);
    // A tap refused while a token moves leaves the walkthrough where it is.
    board.controller->locked = true;
    // Top holds the triangle, so an unlocked board would pick it up; the empty selection below
    // shows that the tap was refused as a whole.
    board.controller->SelectCell(board.cells["Top"]);
    w.Run(0.1f);
    EXPECT_EQ(help->currentFrameIndex(), 1);
    EXPECT_EQ(board.controller->selectedCell.get(), nullptr);
}
