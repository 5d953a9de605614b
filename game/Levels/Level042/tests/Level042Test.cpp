// Room 042: the machine's arithmetic and its lamps. The answer for planks as they stand, which
// lamp that answer lights, and that a lamp once lit stays lit whatever the button gives next.
#include <gtest/gtest.h>

#include <string>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "game/Levels/Level042/Level042Button.h"
#include "game/Levels/Level042/Level042Plank.h"
#include "game/Levels/Level042/Level042Result.h"

using namespace roomstest;

TEST(Room042, ComputesWithMultiplicationFirst) {
    struct Case {
        int a, b, c, d, result;
    };
    const Case cases[] = {
        {3, 4, 2, 2, 3},    // 3 + 4 - 4, not (3 + 4 - 2) x 2
        {1, 1, 1, 1, 1},    // the room's start
        {4, 4, 1, 1, 7},    // the largest answer
        {4, 4, 4, 4, -8},   // below zero
        {1, 1, 4, 4, -14},  // the smallest
        {2, 4, 3, 2, 0},    //
        {0, 0, 5, 0, 0},    // anything times nought
        {-2, 1, -3, 2, 5},  // minus a negative product
    };
    for (const Case& c : cases)
        EXPECT_EQ(Level042Button::Compute(c.a, c.b, c.c, c.d), c.result)
            << c.a << " + " << c.b << " - " << c.c << " x " << c.d;
}

TEST(Room042, EachAnswerLightsItsLampAndLitLampsStayLit) {
    RoomsWorld w(RoomsWorld::PlayerAt(42));
    ASSERT_TRUE(w.Enter(42));
    Level042Plank* planks[4];
    const char* names[4] = {"PlankA", "PlankB", "PlankC", "PlankD"};
    for (int i = 0; i < 4; ++i) {
        planks[i] = w.InRoom(42, names[i])->GetComponent<Level042Plank>();
        ASSERT_NE(planks[i], nullptr) << names[i];
    }
    Level042Result* lamps[4];
    for (int i = 0; i < 4; ++i) {
        lamps[i] = w.InRoom(42, "Lamp" + std::to_string(i))->GetComponent<Level042Result>();
        ASSERT_NE(lamps[i], nullptr) << i;
    }
    auto* button = w.InRoom(42, "Button")->GetComponent<Level042Button>();
    ASSERT_NE(button, nullptr);
    engine::PointerEventData press(w.scene.System<engine::EventSystem>());

    // The planks hold 1..4 and the lamps wait for 7, 3, 0 and -8, in that order.
    struct Step {
        int a, b, c, d;  // the numbers shown (index + 1)
        int result;
        bool lit[4];  // every lamp after the press
    };
    const Step steps[] = {
        {3, 4, 2, 2, 3, {false, true, false, false}},
        {1, 1, 1, 1, 1, {false, true, false, false}},  // no lamp for 1: nothing changes
        {1, 1, 2, 1, 0, {false, true, true, false}},
        {3, 4, 2, 2, 3, {false, true, true, false}},  // 3 again: no second "Spell"
        {4, 4, 4, 4, -8, {false, true, true, true}},
    };
    for (const Step& s : steps) {
        const int shown[4] = {s.a, s.b, s.c, s.d};
        for (int i = 0; i < 4; ++i) planks[i]->currentValueIndex = shown[i] - 1;
        EXPECT_EQ(button->Result(), s.result);
        button->OnPointerDown(press);
        button->OnPointerUp(press);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(lamps[i]->activated, s.lit[i]) << "lamp " << i << " after " << s.result;
    }
    EXPECT_EQ(w.Plays("Spell"), 3);
    EXPECT_FALSE(button->done);
    EXPECT_EQ(w.prefs().GetInt("LEVEL042_STATE", 0), 1);
}
