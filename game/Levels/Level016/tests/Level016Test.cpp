// Room 016 in help mode: a tap on the door that fires nothing (no revolver yet, or the revolver
// in the bar but not selected) leaves the walkthrough where it is; the shot moves it on.
#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "game/Help/HelpController.h"
#include "game/Help/HelpManager.h"
#include "game/Levels/Level016/Level016Door.h"

using namespace roomstest;

TEST(Room016, ADoorTapThatFiresNothingDoesNotAdvanceTheWalkthrough) {
    RoomsWorld w(RoomsWorld::PlayerAt(16));
    ASSERT_TRUE(w.EnterInHelpMode(16));
    HelpManager* help = HelpManager::Instance();
    ASSERT_TRUE(help && help->controller());
    auto* door = w.InRoom(16, "Door")->GetComponent<Level016Door>();
    ASSERT_NE(door, nullptr);
    engine::PointerEventData tap(w.scene.System<engine::EventSystem>());
    // The walkthrough lets only its touch points through, so the door is tapped directly.
    const auto tapDoor = [&] {
        door->OnPointerClick(tap);
        w.Run(1.5f);
    };

    tapDoor();  // nothing in the bar
    EXPECT_EQ(help->controller()->currentFrameIndex(), 0);
    ASSERT_EQ(w.Play("tap /Interface/Help/Container/Level016Help/Drawer/Point\n"
                     "wait until active /Interface/Help/Container/Level016Help/Pistol timeout 1.5\n"
                     "tap /Interface/Help/Container/Level016Help/Pistol/Point\n"
                     "wait until active /Interface/Help/Container/Level016Help/PistolCell "
                     "timeout 2"),
              "");
    const int atSlot = help->controller()->currentFrameIndex();
    tapDoor();  // the revolver in the bar, not selected
    EXPECT_EQ(help->controller()->currentFrameIndex(), atSlot);
    EXPECT_FALSE(door->doorBroken);
    EXPECT_EQ(w.Plays("Shot"), 0);

    ASSERT_EQ(w.Play("tap /Interface/Help/Container/Level016Help/PistolCell/Point\n"
                     "wait until active /Interface/Help/Container/Level016Help/Padlock timeout 1"),
              "");
    tapDoor();  // selected: the shot
    EXPECT_TRUE(door->doorBroken);
    EXPECT_EQ(w.Plays("Shot"), 1);
    EXPECT_EQ(help->controller()->currentFrameIndex(), atSlot + 2);
}
