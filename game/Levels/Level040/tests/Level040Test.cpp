// Room 040, the slider combinations: which knob places darken which card, that a card found once
// is not found again, and that the four in any order open the room (and nothing less does).
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Levels/Level040/Level040Button.h"
#include "game/Levels/Level040/Level040Controller.h"

using namespace roomstest;

namespace {
using Level040Places = std::array<int, 4>;

struct Level040Case {
    const char* name;
    std::vector<Level040Places> shown;  // the knobs' places, checked one after the other
    std::vector<int> state;             // the cards found afterwards
    int spells;                         // cards that faded
    bool opens;
};
void PrintTo(const Level040Case& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace

class Room040Combinations : public testing::TestWithParam<Level040Case> {};

TEST_P(Room040Combinations, EachCardDarkensAtItsPlacesOnceAndAllFourOpen) {
    const Level040Case& c = GetParam();
    RoomsWorld w(RoomsWorld::PlayerAt(40));
    ASSERT_TRUE(w.Enter(40));
    auto* panel = w.InRoom(40, "Field/Panel")->GetComponent<Level040Controller>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->buttons.size(), 4u);
    for (const Level040Places& places : c.shown) {
        for (int k = 0; k < 4; ++k) panel->buttons[k]->index = places[k];
        panel->Check();
        w.Run(1.0f / 60);
    }
    w.Run(1.5f);
    EXPECT_EQ(panel->state, c.state);
    EXPECT_EQ(w.Plays("Spell"), c.spells);
    EXPECT_EQ(w.Plays("Wind"), c.opens ? 1 : 0);
    EXPECT_EQ(w.Plays("OpenDoor"), c.opens ? 1 : 0);
    for (int i = 0; i < 4; ++i) {
        auto* card = w.InRoom(40, "Figure" + std::to_string(i))->GetComponent<engine::SpriteRenderer>();
        EXPECT_NEAR(card->color.a, c.state[i] ? Level040Controller::DARK_ALPHA : 1.0f, 1e-4)
            << "card " << i;
    }
    for (const auto& knob : panel->buttons) EXPECT_EQ(knob->enabled(), !c.opens);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, Room040Combinations,
    testing::Values(
        Level040Case{"TheStartShowsNoCard", {{6, 6, 6, 6}}, {0, 0, 0, 0}, 0, false},
        Level040Case{"TheStar", {{5, 1, 0, 6}}, {1, 0, 0, 0}, 1, false},
        Level040Case{"TheCircle", {{1, 6, 0, 5}}, {0, 1, 0, 0}, 1, false},
        Level040Case{"TheTriangle", {{4, 2, 1, 6}}, {0, 0, 1, 0}, 1, false},
        // The square first darkens the square alone.
        Level040Case{"TheSquare", {{0, 6, 6, 0}}, {0, 0, 0, 1}, 1, false},
        // One knob a place off, or the right places on the wrong knobs, is no card.
        Level040Case{"NearMisses",
                     {{5, 1, 0, 5}, {0, 6, 6, 1}, {6, 0, 0, 6}, {6, 0, 1, 5}, {5, 6, 0, 1}},
                     {0, 0, 0, 0},
                     0,
                     false},
        Level040Case{"ACardFoundTwiceFadesOnce",
                     {{0, 6, 6, 0}, {0, 6, 6, 1}, {0, 6, 6, 0}},
                     {0, 0, 0, 1},
                     1,
                     false},
        Level040Case{"ThreeCardsDoNotOpen",
                     {{5, 1, 0, 6}, {1, 6, 0, 5}, {0, 6, 6, 0}},
                     {1, 1, 0, 1},
                     3,
                     false},
        Level040Case{"AllFourSquareFirst",
                     {{0, 6, 6, 0}, {1, 6, 0, 5}, {5, 1, 0, 6}, {4, 2, 1, 6}},
                     {1, 1, 1, 1},
                     4,
                     true},
        Level040Case{"AllFourBackwards",
                     {{4, 2, 1, 6}, {5, 1, 0, 6}, {1, 6, 0, 5}, {0, 6, 6, 0}, {0, 6, 6, 0}},
                     {1, 1, 1, 1},
                     4,
                     true}),
    [](const testing::TestParamInfo<Level040Case>& param) { return std::string(param.param.name); });
