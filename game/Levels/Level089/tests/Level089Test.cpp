// Room 089 in help mode: a button moves the walkthrough on each time it lands on its sign (so a
// player who went round once more is not left behind), and the wall box still moves it on when
// the panel is solved and nothing slides in any more.
#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "game/Help/HelpController.h"
#include "game/Help/HelpManager.h"
#include "game/Levels/Level089/Level089Cell.h"
#include "game/Levels/Level089/Level089Field.h"

using namespace roomstest;

TEST(Room089, TheWalkthroughMovesOnEachTimeAButtonLandsOnItsSign) {
    RoomsWorld w(RoomsWorld::PlayerAt(89));
    ASSERT_TRUE(w.EnterInHelpMode(89));
    HelpManager* help = HelpManager::Instance();
    ASSERT_TRUE(help && help->controller());
    auto* field = w.InRoom(89, "Panel")->GetComponent<Level089Field>();
    ASSERT_NE(field, nullptr);
    field->Show();
    w.Run(1.6f);
    ASSERT_EQ(help->controller()->currentFrameIndex(), 1);

    // The buttons are pressed directly: the walkthrough lets only its own touch point through.
    Level089Cell* cell = field->_cells[0].get();
    ASSERT_NE(cell, nullptr);
    engine::PointerEventData press(w.scene.System<engine::EventSystem>());
    const int icons = field->GetIconsCount();
    ASSERT_GT(icons, 1);
    int landings = 0;
    for (int tap = 0; tap < icons + 1; ++tap) {
        cell->OnPointerDown(press);
        if (cell->Valid()) ++landings;
        w.Run(0.1f);
        EXPECT_EQ(help->controller()->currentFrameIndex(), 1 + landings) << "after tap " << tap;
    }
    EXPECT_EQ(landings, 2);  // on its sign, then once round again
}

TEST(Room089, TheWallBoxOfASolvedPanelBringsNothingButMovesTheWalkthroughOn) {
    RoomsWorld w(RoomsWorld::PlayerAt(89));
    ASSERT_TRUE(w.EnterInHelpMode(89));
    HelpManager* help = HelpManager::Instance();
    ASSERT_TRUE(help && help->controller());
    auto* field = w.InRoom(89, "Panel")->GetComponent<Level089Field>();
    ASSERT_NE(field, nullptr);
    field->_completed = true;
    field->Show();
    w.Run(1.4f);
    EXPECT_EQ(help->controller()->currentFrameIndex(), 0);  // not before 1.5 s
    w.Run(0.2f);
    EXPECT_EQ(help->controller()->currentFrameIndex(), 1);
    EXPECT_FALSE(field->gameObject()->activeSelf());
    EXPECT_EQ(w.Plays("Wind"), 0);
}
