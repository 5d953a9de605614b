// Room 085: which lamps the real panel lights, on boards drawn over its tiles as text. Each tile
// is drawn as the sides its piece is open on (T, R, B, L), the top row of the panel first; the
// lamps stand over the first, fourth and sixth tile of the top row and the power comes in under
// the third tile of the bottom row.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "game/Levels/Level085/Level085Cell.h"
#include "game/Levels/Level085/Level085Controller.h"

namespace {

using Room085Side = Level085Cell::Direction;

struct Room085Board {
    const char* name;
    std::array<const char*, 36> tiles;  // top row first, left to right
    std::array<bool, 3> lit;            // lamps over columns 1, 4 and 6
};

Level085Cell* Room085Tile(roomstest::RoomsWorld& w, int index) {
    char path[16];
    std::snprintf(path, sizeof path, "Panel/Tile%02d", index);
    engine::GameObject* tile = w.InRoom(85, path);
    return tile ? tile->GetComponent<Level085Cell>() : nullptr;
}

// Gives every tile the drawn piece as both of its pieces.
void Room085Draw(roomstest::RoomsWorld& w, const Room085Board& board) {
    for (int drawn = 0; drawn < 36; ++drawn) {
        const int row = 5 - drawn / 6;  // the panel counts its rows upwards
        Level085Cell* tile = Room085Tile(w, row * 6 + drawn % 6);
        ASSERT_NE(tile, nullptr);
        Level085Cell::Configuration piece;
        for (const char* side = board.tiles[static_cast<size_t>(drawn)]; *side; ++side)
            piece.openedDirections.push_back(*side == 'T'   ? Room085Side::Top
                                             : *side == 'R' ? Room085Side::Right
                                             : *side == 'B' ? Room085Side::Bottom
                                                            : Room085Side::Left);
        tile->configurations = {piece, piece};
    }
}

class Room085Panel : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.Enter(85));
        ASSERT_EQ(w.Play("tap /Interface/Master/Balloon\nwait 1.1\n"
                         "tap /SceneHolder/Level085/SwitchBox\nwait 1.1\n"),
                  "");
        engine::GameObject* panel = w.InRoom(85, "Panel");
        ASSERT_NE(panel, nullptr);
        controller = panel->GetComponent<Level085Controller>();
        ASSERT_NE(controller, nullptr);
    }
    bool LampLit(int i) const {
        const engine::GameObject* lamp = controller->lamps[static_cast<size_t>(i)].get();
        return lamp && lamp->activeSelf();
    }

    roomstest::RoomsWorld w{roomstest::RoomsWorld::PlayerAt(85)};
    Level085Controller* controller = nullptr;
};

}  // namespace

TEST_F(Room085Panel, ALampLightsOnlyOverAnUnbrokenWireToThePower) {
    const Room085Board boards[] = {
        // One wire through all 36 tiles, from the first lamp to the power: the longest a panel
        // can hold is found.
        {"a wire through every tile",
         {"TB", "RB", "BL", "RB", "RL", "BL",  //
          "TB", "TB", "TB", "TB", "RB", "TL",  //
          "TB", "TB", "TB", "TB", "TR", "BL",  //
          "TB", "TB", "TB", "TB", "RB", "TL",  //
          "TB", "TB", "TR", "TL", "TR", "BL",  //
          "TR", "TL", "RB", "RL", "RL", "TL"},
         {true, false, false}},
        {"the same wire, the power tile turned away from the power",
         {"TB", "RB", "BL", "RB", "RL", "BL",  //
          "TB", "TB", "TB", "TB", "RB", "TL",  //
          "TB", "TB", "TB", "TB", "TR", "BL",  //
          "TB", "TB", "TB", "TB", "RB", "TL",  //
          "TB", "TB", "TR", "TL", "TR", "BL",  //
          "TR", "TL", "TR", "RL", "RL", "TL"},
         {false, false, false}},
        // The first lamp's wire ends in a ring round the bottom corner: the search goes round it
        // until it gives up.
        {"a ring beside the power",
         {"TB",  "",   "",   "", "", "",  //
          "TB",  "",   "",   "", "", "",  //
          "TB",  "",   "",   "", "", "",  //
          "TB",  "",   "",   "", "", "",  //
          "TRB", "BL", "",   "", "", "",  //
          "TR",  "TL", "TB", "", "", ""},
         {false, false, false}},
        // Three wires down to the bottom row, joined over the power; the fourth column's lamp tile
        // is open at the side instead of the top.
        {"three wires, one lamp tile closed at the top",
         {"TB", "",   "",    "RB",  "",   "TB",  //
          "TB", "",   "",    "TB",  "",   "TB",  //
          "TB", "",   "",    "TB",  "",   "TB",  //
          "TB", "",   "",    "TB",  "",   "TB",  //
          "TB", "",   "",    "TB",  "",   "TB",  //
          "TR", "RL", "RLB", "TRL", "RL", "TL"},
         {true, false, true}},
        // Every tile a crossing: walks everywhere, and still a quick answer either way.
        {"crossings everywhere but the power tile",
         {"TRBL", "TRBL", "TRBL", "TRBL", "TRBL", "TRBL",  //
          "TRBL", "TRBL", "TRBL", "TRBL", "TRBL", "TRBL",  //
          "TRBL", "TRBL", "TRBL", "TRBL", "TRBL", "TRBL",  //
          "TRBL", "TRBL", "TRBL", "TRBL", "TRBL", "TRBL",  //
          "TRBL", "TRBL", "TRBL", "TRBL", "TRBL", "TRBL",  //
          "TRBL", "TRBL", "TRL",  "TRBL", "TRBL", "TRBL"},
         {false, false, false}},
        // Last: with every lamp lit the panel is solved and takes no more checks.
        {"crossings everywhere",
         {"TRBL", "TRBL", "TRBL", "TRBL", "TRBL", "TRBL",  //
          "TRBL", "TRBL", "TRBL", "TRBL", "TRBL", "TRBL",  //
          "TRBL", "TRBL", "TRBL", "TRBL", "TRBL", "TRBL",  //
          "TRBL", "TRBL", "TRBL", "TRBL", "TRBL", "TRBL",  //
          "TRBL", "TRBL", "TRBL", "TRBL", "TRBL", "TRBL",  //
          "TRBL", "TRBL", "TRBL", "TRBL", "TRBL", "TRBL"},
         {true, true, true}},
    };
    for (const Room085Board& board : boards) {
        SCOPED_TRACE(board.name);
        Room085Draw(w, board);
        controller->Check();
        for (int lamp = 0; lamp < 3; ++lamp)
            EXPECT_EQ(LampLit(lamp), board.lit[static_cast<size_t>(lamp)]) << "lamp " << lamp;
    }
    EXPECT_TRUE(controller->Solved());
}

// A start that already lights every lamp shows them dark: the lamps are looked at after a flip,
// and the first flip (here one that changes nothing) lights them all at once.
TEST_F(Room085Panel, ALitStartShowsOnlyAfterTheFirstFlip) {
    Room085Board lit{"crossings everywhere", {}, {true, true, true}};
    lit.tiles.fill("TRBL");
    Room085Draw(w, lit);
    w.Run(1);
    for (int lamp = 0; lamp < 3; ++lamp) EXPECT_FALSE(LampLit(lamp)) << "lamp " << lamp;
    EXPECT_FALSE(controller->Solved());
    const int sparks = w.Plays("Electricity");
    ASSERT_EQ(w.Play("tap /SceneHolder/Level085/Panel/Tile20\nwait 0.6\n"), "");
    for (int lamp = 0; lamp < 3; ++lamp) EXPECT_TRUE(LampLit(lamp)) << "lamp " << lamp;
    EXPECT_EQ(w.Plays("Electricity"), sparks + 1);
    EXPECT_TRUE(controller->Solved());
}
