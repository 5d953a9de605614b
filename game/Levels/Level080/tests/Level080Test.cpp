// Room 080: what the stones make. A stone pressed alone gives its own colour; a second one held
// with it mixes the two; anything pressed onto a mix spoils it. And what a step's list of counts
// looks at: a shorter list leaves the colours past its end out.
#include <gtest/gtest.h>

#include <vector>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "game/Levels/Level080/Level080Controller.h"

using namespace roomstest;

TEST(Room080, StonesHeldTogetherMixTheirColours) {
    using C = Level080Controller::PuzzleColor;
    struct Case {
        std::vector<C> pressed;
        C made;
    };
    const Case cases[] = {
        {{C::Red}, C::Red},
        {{C::Yellow}, C::Yellow},
        {{C::Blue}, C::Blue},
        {{C::Red, C::Blue}, C::Purple},
        {{C::Blue, C::Red}, C::Purple},
        {{C::Red, C::Yellow}, C::Orange},
        {{C::Yellow, C::Red}, C::Orange},
        {{C::Yellow, C::Blue}, C::Green},
        {{C::Blue, C::Yellow}, C::Green},
        {{C::Red, C::Yellow, C::Blue}, C::Mix},
        {{C::Blue, C::Red, C::Yellow}, C::Mix},
        {{C::Red, C::Blue, C::Yellow, C::Red}, C::Mix},
    };
    RoomsWorld w(RoomsWorld::PlayerAt(80));
    ASSERT_TRUE(w.Enter(80));
    auto* lock = w.InRoom(80, "Lock")->GetComponent<Level080Controller>();
    ASSERT_NE(lock, nullptr);
    for (const Case& c : cases) {
        lock->SetInputCounts({});
        for (C color : c.pressed) lock->PerformColor(color);
        EXPECT_EQ(lock->GetPerformedColor(), c.made) << c.pressed.size() << " stones";
        lock->EnterColor();
        EXPECT_EQ(lock->GetPerformedColor(), C::None);
        std::vector<int> entered(Level080Controller::COUNTED_COLORS, 0);
        entered[static_cast<size_t>(c.made)] = 1;
        EXPECT_EQ(lock->InputCounts(), entered) << "entered once";
        lock->EnterColor();  // the other stones let go: nothing more
        EXPECT_EQ(lock->InputCounts(), entered) << "nothing held";
    }
}

TEST(Room080, AStepComparesOnlyTheColoursItLists) {
    struct Case {
        const char* what;
        std::vector<int> requirements;
        Level080Controller::Counts input;
        bool met;
    };
    const Case cases[] = {
        {"no list: always met", {}, {2, 0, 0, 0, 0, 0, 1}, true},
        {"the listed counts match, a mix past the list", {1, 0, 1}, {1, 0, 1, 0, 0, 0, 1}, true},
        {"one too many", {1, 0, 1}, {2, 0, 1, 0, 0, 0, 0}, false},
        {"one missing", {1, 0, 1}, {1, 0, 0, 0, 0, 0, 0}, false},
        {"a full list and a mix entered", {0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 1}, false},
        {"a full list, all zero, nothing entered", {0, 0, 0, 0, 0, 0, 0}, {}, true},
    };
    for (const Case& c : cases) {
        Level080Controller::StepData step;
        step.requirements = c.requirements;
        EXPECT_EQ(step.CheckInput(c.input), c.met) << c.what;
    }
}
