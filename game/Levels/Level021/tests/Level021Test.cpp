// Room 021, the bricked-up doorway: which orders of the tools count, which only whoosh, and that
// the card's frame follows the count (also when the tools come faster than it moves).
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Interaction/Cell.h"
#include "game/Levels/Level021/Level021Wall.h"

using namespace roomstest;

namespace {
// The slot each tool lands in when they are taken from the cabinet top to bottom.
const std::map<std::string, int> ROOM021_SLOT = {
    {"Hammer", 0}, {"Crowbar", 1}, {"Chisel", 2}, {"Pickaxe", 3}};

struct ToolOrderCase {
    const char* name;
    std::vector<std::string> tools;  // each selected in the bar, then the bricks tapped
    bool waits;                      // whether the frame on the card settles between tools
    int counted;                     // the wall's count afterwards
    int whooshes;                    // tools that were not the next one
    bool opens;
};
void PrintTo(const ToolOrderCase& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace

class Room021Tools : public testing::TestWithParam<ToolOrderCase> {};

TEST_P(Room021Tools, OnlyTheNextToolOnTheCardCountsAndNothingIsUsedUp) {
    const ToolOrderCase& c = GetParam();
    RoomsWorld w(RoomsWorld::PlayerAt(21));
    ASSERT_TRUE(w.Enter(21));
    ASSERT_EQ(w.Play("tap /Interface/Master/Balloon\nwait 1.1\n"
                     "tap /SceneHolder/Level021/Locker\nwait 0.3\n"
                     "tap /SceneHolder/Level021/LockerOpen/Hammer\nwait 1\n"
                     "tap /SceneHolder/Level021/LockerOpen/Crowbar\nwait 1\n"
                     "tap /SceneHolder/Level021/LockerOpen/Chisel\nwait 1\n"
                     "tap /SceneHolder/Level021/LockerOpen/Pickaxe\nwait 1"),
              "");
    const int whooshedBefore = w.Plays("WindShort");
    std::string script;
    for (const std::string& tool : c.tools) {
        script += "tap /Interface/Inventory/Bar/Cell" + std::to_string(ROOM021_SLOT.at(tool)) +
                  "\ntap /SceneHolder/Level021/Bricks\n";
        if (c.waits) script += "wait 0.6\n";
    }
    ASSERT_EQ(w.Play(script + "wait 1.2"), "");

    auto* wall = w.InRoom(21, "Bricks")->GetComponent<Level021Wall>();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->currentID, c.counted);
    EXPECT_EQ(w.Plays("Hit"), c.counted) << "every counted tool knocks";
    EXPECT_EQ(w.Plays("WindShort") - whooshedBefore, c.whooshes);
    EXPECT_EQ(w.Plays("OpenDoor"), c.opens ? 1 : 0);
    EXPECT_EQ(w.Plays("Bricks"), c.opens ? 1 : 0);
    engine::GameObject* marker = w.InRoom(21, "WorkCard/Track/Marker");
    EXPECT_EQ(marker->activeSelf(), !c.opens);
    EXPECT_NEAR(marker->transform()->localPosition().x, -1.98f + 0.28f * c.counted, 1e-4f)
        << "the frame stands on the next tool's row";
    for (const auto& [tool, slot] : ROOM021_SLOT)
        EXPECT_NE(w.Find("/Interface/Inventory/Bar/Cell" + std::to_string(slot) + "/" + tool),
                  nullptr)
            << tool << " was used up";
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, Room021Tools,
    testing::Values(
        ToolOrderCase{"CardOrder", {"Chisel", "Hammer", "Pickaxe", "Crowbar"}, true, 4, 0, true},
        ToolOrderCase{"ThreeOfFour", {"Chisel", "Hammer", "Pickaxe"}, true, 3, 0, false},
        ToolOrderCase{"WrongFirst", {"Hammer"}, true, 0, 1, false},
        ToolOrderCase{"SameToolTwice", {"Chisel", "Chisel"}, true, 1, 1, false},
        // A wrong tool only whooshes: the count stays and the order goes on from there.
        ToolOrderCase{"WrongInBetween", {"Chisel", "Crowbar", "Hammer"}, true, 2, 1, false},
        ToolOrderCase{
            "CabinetOrder", {"Hammer", "Crowbar", "Chisel", "Pickaxe"}, true, 1, 3, false},
        ToolOrderCase{"Reversed", {"Crowbar", "Pickaxe", "Hammer", "Chisel"}, true, 1, 3, false},
        // Tools used while the frame is still on its way: each one counts, and the frame ends
        // on the row after the last.
        ToolOrderCase{"FasterThanTheFrame", {"Chisel", "Hammer", "Pickaxe"}, false, 3, 0, false},
        ToolOrderCase{"WrongThenCardOrder",
                      {"Pickaxe", "Chisel", "Hammer", "Pickaxe", "Crowbar"},
                      true,
                      4,
                      1,
                      true}),
    [](const testing::TestParamInfo<ToolOrderCase>& param) {
        return std::string(param.param.name);
    });
