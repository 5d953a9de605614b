// Room 035, the colour buttons: the cycle of colours, and the console that opens only with every
// button on its colour.
#include <gtest/gtest.h>

#include <string>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Levels/Level035/Level035Button.h"
#include "game/Levels/Level035/Level035Controller.h"

using namespace roomstest;

TEST(Room035, EachTapTakesTheNextColourAndTheLastGoesBackToTheFirst) {
    struct Case {
        int index, count, next;
    };
    const Case cases[] = {
        {0, 4, 1}, {1, 4, 2}, {2, 4, 3},  {3, 4, 0},  // four colours: 3 comes round to 0
        {0, 2, 1}, {1, 2, 0}, {0, 1, 0},              // shorter cycles
        {4, 4, 0}, {7, 4, 0}, {-1, 4, 0},             // an index outside the cycle starts it again
        {0, 0, 0}, {2, 0, 0},                         // no colours at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(Level035Button::NextIndex(c.index, c.count), c.next)
            << "index " << c.index << " of " << c.count;
}

TEST(Room035, TheDoorOpensOnlyWithEveryButtonOnItsColour) {
    RoomsWorld w(RoomsWorld::PlayerAt(35));
    ASSERT_TRUE(w.Enter(35));
    auto* console = w.InRoom(35, "Console")->GetComponent<Level035Controller>();
    ASSERT_NE(console, nullptr);
    ASSERT_EQ(console->buttons.size(), 4u);
    ASSERT_EQ(console->colors.size(), 4u);
    const int required[] = {3, 0, 2, 1};  // the card: blue star, red circle, green square, yellow
    for (int i = 0; i < 4; ++i) EXPECT_EQ(console->buttons[i]->requiredIndex, required[i]);

    // Each button in turn on every wrong colour, the others right: the room stays shut.
    for (int off = 0; off < 4; ++off) {
        for (int wrong = 0; wrong < 4; ++wrong) {
            if (wrong == required[off]) continue;
            for (int i = 0; i < 4; ++i) console->buttons[i]->index = required[i];
            console->buttons[off]->index = wrong;
            EXPECT_FALSE(console->Solved()) << "button " << off << " on colour " << wrong;
            console->Check();
        }
    }
    w.Run(0.2f);
    EXPECT_EQ(w.Plays("Spell"), 0);
    EXPECT_TRUE(console->buttons[0]->enabled());

    for (int i = 0; i < 4; ++i) console->buttons[i]->index = required[i];
    console->Check();
    w.Run(1.5f);
    EXPECT_EQ(w.Plays("Spell"), 1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(console->buttons[i]->enabled()) << "button " << i;
    EXPECT_EQ(w.prefs().GetInt("LEVEL035_STATE", 0), 2);
}

TEST(Room035, EveryColourHasAShapeOfItsOwn) {
    // The lenses are told apart by their pictures, not only their tint: four different sprites.
    RoomsWorld w(RoomsWorld::PlayerAt(35));
    ASSERT_TRUE(w.Enter(35));
    auto* console = w.InRoom(35, "Console")->GetComponent<Level035Controller>();
    ASSERT_NE(console, nullptr);
    for (size_t i = 0; i < console->colors.size(); ++i) {
        ASSERT_NE(console->colors[i], nullptr);
        for (size_t j = i + 1; j < console->colors.size(); ++j)
            EXPECT_NE(console->colors[i], console->colors[j]) << i << " and " << j;
    }
    auto* lens = w.InRoom(35, "Console/Button1/Lens")->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(lens, nullptr);
    EXPECT_EQ(lens->sprite, console->colors[3]);  // shown from the start
}
