// Room 079 on the real room: a start cell with no way out is judged at once and leaves the board
// all dark, and an arrow toward a missing or lit cell lights nothing and brings the arrows back.
#include <gtest/gtest.h>

#include <ostream>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Levels/Level079/Level079Cell.h"
#include "game/Levels/Level079/Level079Controller.h"

using roomstest::RoomsWorld;

namespace {
Level079Cell* Room079Cell(const RoomsWorld& w, const char* name) {
    return w.InRoom(79, std::string("Holder/Board/Cells/") + name)->GetComponent<Level079Cell>();
}

struct Room079Blocked {
    const char* name;
    Level079Cell::Direction direction;  // from the bottom-right cell, after the run along the row
};
void PrintTo(const Room079Blocked& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace

TEST(Room079, AStartWithNoWayOutIsJudgedAtOnceAndTheBoardStaysDark) {
    RoomsWorld w(RoomsWorld::PlayerAt(79));
    ASSERT_TRUE(w.Enter(79));
    auto* board = w.InRoom(79, "Holder/Board")->GetComponent<Level079Controller>();
    board->Show();
    w.Run(2.1f);
    Level079Cell* corner = Room079Cell(w, "Cell03");
    corner->links.clear();  // cut off from its neighbour

    board->ActivateCell(corner);
    EXPECT_EQ(w.Plays("Error"), 1);
    EXPECT_EQ(board->_activeCell.get(), nullptr);
    w.Run(0.6f);  // past the light that was coming up and the shake
    EXPECT_FALSE(corner->Activated()) << "the light coming up was put out with the rest";
    EXPECT_EQ(corner->GetComponent<engine::SpriteRenderer>()->color.a, 0);
    EXPECT_TRUE(board->enabled());

    Level079Cell* start = Room079Cell(w, "Cell00");
    board->ActivateCell(start);
    w.Run(0.1f);
    EXPECT_TRUE(start->Activated()) << "a new start after the failure";
    EXPECT_EQ(w.Plays("Error"), 1);
}

class Room079Blocks : public testing::TestWithParam<Room079Blocked> {};

TEST_P(Room079Blocks, AnArrowTowardAMissingOrLitCellLightsNothing) {
    RoomsWorld w(RoomsWorld::PlayerAt(79));
    ASSERT_TRUE(w.Enter(79));
    auto* board = w.InRoom(79, "Holder/Board")->GetComponent<Level079Controller>();
    board->Show();
    w.Run(2.1f);
    board->ActivateCell(Room079Cell(w, "Cell00"));
    w.Run(0.1f);
    board->ActivateRight();
    w.Run(0.3f);
    Level079Cell* head = Room079Cell(w, "Cell30");
    ASSERT_EQ(board->_activeCell.get(), head);

    board->ActivateDirection(GetParam().direction);
    w.Run(0.3f);
    EXPECT_EQ(board->_activeCell.get(), head);
    EXPECT_FALSE(Room079Cell(w, "Cell31")->Activated());
    EXPECT_TRUE(board->enabled());
    EXPECT_EQ(w.Plays("Error"), 0);
    engine::GameObject* arrows = w.InRoom(79, "Holder/Board/Cells/Cell30/Navigation");
    ASSERT_NE(arrows, nullptr) << "the arrows are back on the head";
    EXPECT_TRUE(arrows->activeInHierarchy());
    EXPECT_TRUE(w.InRoom(79, "Holder/Board/Cells/Cell30/Navigation/ArrowTop")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Rooms, Room079Blocks,
                         testing::Values(Room079Blocked{"Missing", Level079Cell::Direction::Right},
                                         Room079Blocked{"Lit", Level079Cell::Direction::Left}),
                         [](const testing::TestParamInfo<Room079Blocked>& param) {
                             return param.param.name;
                         });
