// Room 095: which way a swipe goes, one swipe per press, and the power test on small boards the
// room itself never shows (lamps beside the battery, two batteries, sides open on one tile only,
// no lamps at all). The boards are templates built here: cells with their tiles, no pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/Levels/Level095/Level095Cell.h"
#include "game/Levels/Level095/Level095Element.h"
#include "game/Levels/Level095/Level095Minigame.h"
#include "game/Levels/Level095/Level095SwipeHandler.h"

namespace {

using Room095Direction = Level095Minigame::QuattuorDirection;

// A board from text: each cell "." (empty) or a kind (S battery, P wire, D lamp, F a fixed wire)
// with its open sides, "S:TR"; bottom row first. `accepts` is every cell's swipe filter.
struct Room095Board {
    // `puzzle` and `cells` point at objects instantiated in this scene, so they are of use only
    // while the board exists.
    engine::Scene scene;
    Level095Minigame* puzzle = nullptr;
    std::vector<Level095Cell*> cells;
    int successes = 0;

    // Writes the layout out as template JSON, parses and instantiates it, then collects the cells
    // and counts successes. Since the template lists no shuffle moves, the tiles stay where the
    // text puts them.
    Room095Board(int columns, const std::vector<std::string>& layout,
                 Room095Direction accepts = Room095Direction::Any) {
        scene.time().SetFixedStep(1.0f / 60.0f);
        const int count = static_cast<int>(layout.size());
        std::string children;
        std::string refs;
        for (int i = 0; i < count; ++i) {
            const std::string& token = layout[static_cast<size_t>(i)];
            const std::string name = "Cell" + std::to_string(i);
            std::string cell = "{\"type\": \"Level095Cell\"";
            std::string tile;
            if (token != ".") {
                const char kind = token[0];
                std::string ports = "[";
                // The sides go in the order of `QuattuorDirection`: top, right, bottom, left.
                // "P:LT" becomes [1, 0, 0, 1].
                for (char side : std::string("TRBL"))
                    ports += std::string(ports.size() > 1 ? ", " : "") +
                             (token.find(side, 1) != std::string::npos ? "1" : "0");
                ports += "]";
                // A fixed wire has the same type as a plain one, 1; only `_lockTransition` below
                // sets it apart.
                const int type = kind == 'S' ? 0 : kind == 'D' ? 2 : 1;
                tile =
                    ", \"children\": [{\"name\": \"Tile\", \"components\": [{\"type\": "
                    "\"Level095Element\", \"_type\": " +
                    std::to_string(type) + ", \"_ports\": " + ports +
                    (kind == 'F' ? ", \"_lockTransition\": true" : "") + "}]}]";
                // The cell names its tile by path, "@Cell0/Tile:Level095Element" for the first
                // one. An empty cell gets neither this field nor a Tile child.
                cell += ", \"_element\": \"@" + name + "/Tile:Level095Element\"";
            }
            cell += "}";
            // Cells stand one unit apart, with the row as y: in three columns, cell 4 is at (1,
            // 1). The world points given to `Press` and `Drag` in the tests follow from this.
            children += std::string(i ? ", " : "") + "{\"name\": \"" + name +
                        "\", \"transform\": {\"position\": [" + std::to_string(i % columns) + ", " +
                        std::to_string(i / columns) +
                        ", 0]}, \"components\": [{\"type\": \"Level095SwipeHandler\", "
                        "\"_direction\": " +
                        std::to_string(static_cast<int>(accepts)) + "}, " + cell + "]" + tile + "}";
            refs += std::string(i ? ", " : "") + "\"@" + name + ":Level095Cell\"";
        }
        // The row count is rounded up, so a last row that is not full still counts: five cells in
        // three columns make (5 + 2) / 3 = 2 rows.
        const std::string json =
            "{\"name\": \"Board\", \"components\": [{\"type\": \"Level095Minigame\", \"_rows\": " +
            std::to_string((count + columns - 1) / columns) +
            ", \"_columns\": " + std::to_string(columns) + ", \"_cells\": [" + refs +
            "]}], \"children\": [" + children + "]}";
        std::vector<std::string> errors;
        const std::shared_ptr<engine::Template> board =
            engine::Template::Parse(json, "Room095Board.json", "Room095Board", nullptr, errors);
        // The streamed message is evaluated only when the check fails, so `front` is not called on
        // an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        if (!board) return;
        engine::GameObject* root = engine::Instantiate(scene, *board);
        puzzle = root->GetComponent<Level095Minigame>();
        // The children were written in layout order, so `cells[i]` is the cell of `layout[i]`, and
        // the tests can use indices into the text.
        for (int i = 0; i < count; ++i)
            cells.push_back(root->transform()->GetChild(i)->GetComponent<Level095Cell>());
        // The handler keeps `this`, so a board has to stay where it was built and must not be
        // copied or moved.
        puzzle->OnSuccess([this] { ++successes; });
        scene.Advance(2.0f / 60.0f);  // the cells find the board
    }
    // Asks about the tile standing in the cell now, not the one it started with. An empty cell has
    // no tile to pass on, and the power cases below count on false for it.
    bool Powered(int i) const {
        return puzzle->IsElementPoweredUp(cells[static_cast<size_t>(i)]->GetElement());
    }
    Level095SwipeHandler* Swiper(int i) const {
        return cells[static_cast<size_t>(i)]->GetComponent<Level095SwipeHandler>();
    }
};

}  // namespace

TEST(Room095, ASwipeGoesTheNearestQuarterAndAnExactDiagonalGoesSideways) {
    struct Case {
        float degrees;
        Room095Direction direction;
    };
    // Besides the middle of each quarter, the angles lie a degree either side of a border. 315 and
    // 359 round up to a fourth quarter that must fold back to the right, and -90 must come out the
    // same as 270.
    const Case cases[] = {
        {0, Room095Direction::Right},    {44, Room095Direction::Right},
        {45, Room095Direction::Right},   {46, Room095Direction::Top},
        {90, Room095Direction::Top},     {134, Room095Direction::Top},
        {135, Room095Direction::Left},   {180, Room095Direction::Left},
        {225, Room095Direction::Left},   {226, Room095Direction::Bottom},
        {270, Room095Direction::Bottom}, {314, Room095Direction::Bottom},
        {315, Room095Direction::Right},  {-90, Room095Direction::Bottom},
        {359, Room095Direction::Right},
    };
    for (const Case& c : cases) {
        const float radians = c.degrees / 180.0f * 3.14159265f;
        const engine::Vec2 v{std::cos(radians), std::sin(radians)};
        // The diagonals are written out as whole numbers, because a rounded cosine and sine need
        // not be equal and the tie could then fall either way. {1, 1} is half a quarter and rounds
        // to the even 0, right; {-1, 1} is one and a half and rounds to 2, left.
        const engine::Vec2 exact = c.degrees == 45    ? engine::Vec2{1, 1}
                                   : c.degrees == 135 ? engine::Vec2{-1, 1}
                                   : c.degrees == 225 ? engine::Vec2{-1, -1}
                                   : c.degrees == 315 ? engine::Vec2{1, -1}
                                                      : v;
        EXPECT_EQ(Level095SwipeHandler::DirectionOf(exact), c.direction) << c.degrees << "°";
    }
}

TEST(Room095, OnePressSlidesOneTileAndOnlyInTheDirectionTheCellAccepts) {
    {
        // A wire between two empty cells, left and right (and a lamp out of reach, so that the
        // board is never solved).
        Room095Board board(4, {".", "P:LR", ".", "D:T"});
        Level095SwipeHandler* swiper = board.Swiper(1);
        swiper->Press({1, 0});
        // Only 0.1 from the press, under the default `_distance` of 0.2; the next drag, 0.3 away,
        // is the one that counts.
        swiper->Drag({1.1f, 0});
        EXPECT_FALSE(board.cells[2]->GetElement()) << "not far enough yet";
        swiper->Drag({1.3f, 0});
        // Checked with no time passed: the tile belongs to its new cell as soon as the swipe is
        // taken, and only the slide is still to come.
        EXPECT_TRUE(board.cells[1]->IsFree());
        ASSERT_TRUE(board.cells[2]->GetElement());
        // Gives the slide time to end, since the board takes no other move while a tile is under
        // way.
        board.scene.Advance(0.5f);
        // The same press goes on, now the other way: no second swipe, though the cell is free.
        swiper->Drag({0.2f, 0});
        board.scene.Advance(0.5f);
        EXPECT_TRUE(board.cells[0]->IsFree());
        // Swiping the tile where it now stands, in a new press, moves it back.
        Level095SwipeHandler* again = board.Swiper(2);
        // Each cell has its own swipe handler and its own press, so this one is let go and the
        // handler of cell 2 gets a press of its own.
        swiper->Release();
        again->Press({2, 0});
        again->Drag({1.5f, 0});
        EXPECT_TRUE(board.cells[1]->GetElement());
    }
    {
        Room095Board board(4, {".", "P:LR", ".", "D:T"}, Room095Direction::Left);
        Level095SwipeHandler* swiper = board.Swiper(1);
        swiper->Press({1, 0});
        // Half a unit is far enough for a swipe, so it is the direction filter that stops this
        // one. It spends the press all the same, hence the release and new press before the swipe
        // to the left.
        swiper->Drag({1.5f, 0});
        EXPECT_TRUE(board.cells[1]->GetElement()) << "this cell takes only swipes to the left";
        swiper->Release();
        swiper->Press({1, 0});
        swiper->Drag({0.5f, 0});
        EXPECT_TRUE(board.cells[0]->GetElement());
    }
}

TEST(Room095, PowerRunsOnlyThroughSidesOpenOnBothTouchingTiles) {
    struct Case {
        const char* name;
        int columns;
        std::vector<std::string> layout;
        bool solved;
        std::vector<int> powered;  // cells whose tile has power
    };
    // Indices run from the bottom row up, so the cell above is `columns` further on. In the corner
    // case power goes from 0 to 1 to 2, then up to 2 + 3 = 5, where the lamp is open at the
    // bottom. Boards without lamps, the loop among them, count as solved, as no lamp is left dark.
    const Case cases[] = {
        {"a lamp beside the battery, open toward it", 2, {"S:R", "D:L"}, true, {0, 1}},
        {"a lamp beside the battery, turned away", 2, {"S:R", "D:T"}, false, {0}},
        {"a wire open toward a battery closed on that side", 3, {"S:T", "P:LR", "D:L"}, false, {0}},
        {"an empty cell carries nothing", 3, {"S:R", ".", "D:L"}, false, {0}},
        {"through wires, round a corner",
         3,
         {"S:R", "P:LR", "P:LT", ".", ".", "D:B"},
         true,
         {0, 1, 2, 5}},
        {"two batteries, each lighting its own lamp",
         3,
         {"S:T", ".", "S:T", "D:B", ".", "D:B"},
         true,
         {0, 2, 3, 5}},
        {"two lamps, only one within reach",
         3,
         {"S:T", ".", "D:T", "D:B", ".", "."},
         false,
         {0, 3}},
        {"no lamp at all", 2, {"S:R", "P:L"}, true, {0, 1}},
        {"a loop of wires does not keep the test going",
         2,
         {"S:TR", "P:LT", "P:RB", "P:LB"},
         true,
         {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        Room095Board board(c.columns, c.layout);
        // Called directly, as no tile slides here to set the test off.
        board.puzzle->Check();
        // Compares the count, so a success reported twice would fail as well.
        EXPECT_EQ(board.successes, c.solved ? 1 : 0) << c.name;
        std::vector<int> powered;
        // Collected in rising order; the vectors are compared element by element, so the lists in
        // the cases must rise too.
        for (size_t i = 0; i < board.cells.size(); ++i)
            if (board.Powered(static_cast<int>(i))) powered.push_back(static_cast<int>(i));
        EXPECT_EQ(powered, c.powered) << c.name;
    }
}

TEST(Room095, TheTestRunsWhenASlideEndsNotBeforeAndFixedTilesStay) {
    // Solved once the wire above the gap slides down between battery and lamp; the fixed wire
    // beside it never moves.
    Room095Board board(3, {"S:R", ".", "D:L", "F:TB", "P:LR", "."});
    board.cells[3]->Move(Room095Direction::Right, false);
    EXPECT_TRUE(board.cells[3]->GetElement()) << "a fixed tile";
    // A refused move must not leave the board locked.
    EXPECT_FALSE(board.puzzle->Locked());
    // Cell 4 is straight above the gap at 4 - 3 = 1. There the wire, open left and right, joins
    // the battery in 0 to the lamp in 2.
    board.cells[4]->Move(Room095Direction::Bottom, false);
    EXPECT_TRUE(board.puzzle->Locked());
    // The wire already counts as standing in cell 1 and cell 4 above it is free again, so only the
    // lock can hold it back.
    board.cells[1]->Move(Room095Direction::Top, false);
    EXPECT_TRUE(board.cells[1]->GetElement()) << "locked while a tile slides";
    EXPECT_EQ(board.successes, 0) << "not before the slide ends";
    // No `Check` is called in this test: the end of the slide has to run it.
    board.scene.Advance(0.5f);
    EXPECT_EQ(board.successes, 1);
    EXPECT_TRUE(board.Powered(2));
}
