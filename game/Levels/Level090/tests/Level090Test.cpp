// Room 090 in help mode: a dial moves the walkthrough on each time it lands on its position, so
// a dial turned once round past it still gets its frame moved on.
#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "game/Help/HelpController.h"
#include "game/Help/HelpManager.h"
#include "game/Levels/Level090/Level090Controller.h"
#include "game/Levels/Level090/Level090Mechanism.h"

using namespace roomstest;

TEST(Room090, TheWalkthroughMovesOnEachTimeADialLandsOnItsPosition) {
    RoomsWorld w(RoomsWorld::PlayerAt(90));
    ASSERT_TRUE(w.EnterInHelpMode(90));
    HelpManager* help = HelpManager::Instance();
    ASSERT_TRUE(help && help->controller());
    auto* row = w.InRoom(90, "Plate")->GetComponent<Level090Controller>();
    ASSERT_NE(row, nullptr);
    Level090Mechanism* dial = row->_mechanisms[0].get();
    ASSERT_NE(dial, nullptr);
    const int start = dial->_index;

    // The dial is tapped directly: the walkthrough lets only its own touch point through.
    engine::PointerEventData tap(w.scene.System<engine::EventSystem>());
    int landings = 0;
    for (int i = 0; i < Level090Mechanism::POSITIONS; ++i) {
        dial->OnPointerClick(tap);
        if (dial->Valid()) ++landings;
        w.Run(0.7f);
        EXPECT_EQ(help->controller()->currentFrameIndex(), landings) << "after tap " << i;
    }
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(dial->_index, start);
    EXPECT_EQ(w.Plays("Rotate"), Level090Mechanism::POSITIONS);
}
