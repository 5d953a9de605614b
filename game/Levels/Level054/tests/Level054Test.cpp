// Room 054, the board of buttons and wires: each wire drawn between two buttons is the link both
// of them hold, every wire can be lit in one walk only from a floor button (a search over the
// board's own links), a tap the board ignores still moves the walkthrough on, and resets in quick
// succession leave the board where it hangs.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Help/HelpController.h"
#include "game/Help/HelpManager.h"
#include "game/Levels/Level054/Level054Button.h"
#include "game/Levels/Level054/Level054Field.h"
#include "game/Levels/Level054/Level054Jumper.h"

using namespace roomstest;

namespace room054 {
const std::vector<std::string> BUTTONS = {"BottomLeft", "BottomRight", "TopLeft", "TopRight",
                                          "Roof"};

struct Board {
    Level054Field* field = nullptr;
    std::map<std::string, Level054Button*> buttons;
};

Board Open(RoomsWorld& w) {
    Board board;
    board.field = w.InRoom(54, "Board")->GetComponent<Level054Field>();
    for (const std::string& name : BUTTONS)
        board.buttons[name] = w.InRoom(54, "Board/" + name)->GetComponent<Level054Button>();
    return board;
}

// How many walks along the links, from `at`, use every wire once (wires used so far in `used`).
int Walks(const Level054Button* at, std::set<const Level054Jumper*>& used, size_t wires) {
    if (used.size() == wires) return 1;
    int count = 0;
    for (const Level054Button::Link& link : at->links) {
        if (used.count(link.jumper.get())) continue;
        used.insert(link.jumper.get());
        count += Walks(link.linkedButton.get(), used, wires);
        used.erase(link.jumper.get());
    }
    return count;
}
}  // namespace room054
using namespace room054;

TEST(Room054, EachWireDrawnBetweenTwoButtonsIsTheLinkBothOfThemHold) {
    RoomsWorld w(RoomsWorld::PlayerAt(54));
    ASSERT_TRUE(w.Enter(54));
    Board board = Open(w);
    ASSERT_NE(board.field, nullptr);
    ASSERT_EQ(board.field->jumpers.size(), 8u);
    for (const engine::Ref<Level054Jumper>& jumper : board.field->jumpers) {
        ASSERT_TRUE(jumper);
        std::vector<const Level054Button*> ends;
        for (const auto& [name, button] : board.buttons)
            for (const Level054Button::Link& link : button->links)
                if (link.jumper.get() == jumper.get()) {
                    ends.push_back(button);
                    // The other end holds the same wire back to this button.
                    ASSERT_TRUE(link.linkedButton) << name;
                    EXPECT_EQ(link.linkedButton->LinkTo(button).jumper.get(), jumper.get())
                        << jumper->gameObject()->name << " from " << name;
                }
        ASSERT_EQ(ends.size(), 2u) << jumper->gameObject()->name;
        // The picture of the wire lies halfway between the buttons it joins.
        const engine::Vec3 a = ends[0]->transform()->localPosition();
        const engine::Vec3 b = ends[1]->transform()->localPosition();
        const engine::Vec3 mid = jumper->transform()->localPosition();
        EXPECT_NEAR(mid.x, (a.x + b.x) / 2, 0.01f) << jumper->gameObject()->name;
        EXPECT_NEAR(mid.y, (a.y + b.y) / 2, 0.01f) << jumper->gameObject()->name;
        EXPECT_FALSE(jumper->activated);
    }
    // No wire joins a button to one it is not drawn to.
    EXPECT_EQ(board.buttons["Roof"]->LinkTo(board.buttons["BottomLeft"]).jumper.get(), nullptr);
    EXPECT_EQ(board.buttons["Roof"]->LinkTo(nullptr).jumper.get(), nullptr);
}

TEST(Room054, EveryWireLightsInOneWalkOnlyFromAFloorButton) {
    RoomsWorld w(RoomsWorld::PlayerAt(54));
    ASSERT_TRUE(w.Enter(54));
    Board board = Open(w);
    for (const std::string& start : BUTTONS) {
        std::set<const Level054Jumper*> used;
        const int walks = Walks(board.buttons[start], used, board.field->jumpers.size());
        if (start == "BottomLeft" || start == "BottomRight")
            EXPECT_GT(walks, 0) << start;
        else
            EXPECT_EQ(walks, 0) << start;
    }
}

TEST(Room054, AnIgnoredTapStillMovesTheWalkthroughOn) {
    RoomsWorld w(RoomsWorld::PlayerAt(54));
    ASSERT_TRUE(w.EnterInHelpMode(54));
    Board board = Open(w);
    HelpController* help = HelpManager::Instance()->controller();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->currentFrameIndex(), 0);
    board.field->SelectButton(board.buttons["Roof"]);
    w.Run(0.1f);
    EXPECT_EQ(help->currentFrameIndex(), 1);
    board.field->SelectButton(board.buttons["BottomRight"]);  // no wire from the roof
    w.Run(0.1f);
    EXPECT_EQ(help->currentFrameIndex(), 2);
    EXPECT_EQ(board.field->selectedButton.get(), board.buttons["Roof"]);
    EXPECT_FALSE(board.buttons["BottomRight"]->turnedOn);
    EXPECT_EQ(w.Plays("Pip"), 1);
}

TEST(Room054, ResetsInQuickSuccessionLeaveTheBoardWhereItHangs) {
    RoomsWorld w(RoomsWorld::PlayerAt(54));
    ASSERT_TRUE(w.Enter(54));
    Board board = Open(w);
    engine::Transform* t = board.field->transform();
    const engine::Vec3 rest = t->localPosition();
    for (int i = 0; i < 3; ++i) {
        board.field->SelectButton(board.buttons["Roof"]);
        board.field->SelectButton(board.buttons["TopLeft"]);
        board.field->SelectButton(board.buttons["Roof"]);  // back along the lit wire
        w.Run(0.3f);                                        // in the middle of the rattle
    }
    EXPECT_EQ(w.Plays("Error"), 3);
    w.Run(1.1f);
    EXPECT_NEAR(t->localPosition().x, rest.x, 1e-4f);
    EXPECT_NEAR(t->localPosition().y, rest.y, 1e-4f);
    for (const auto& [name, button] : board.buttons) EXPECT_FALSE(button->turnedOn) << name;
}
