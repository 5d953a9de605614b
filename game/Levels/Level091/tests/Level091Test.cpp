// Room 091 in help mode: opening the box that is open already moves the walkthrough on by
// nothing (a second step would skip the frame of what lies in the box).
#include <gtest/gtest.h>

#include "RoomsWorld.h"
#include "engine/core/GameObject.h"
#include "game/Help/HelpController.h"
#include "game/Help/HelpManager.h"
#include "game/Levels/Level091/Level091Controller.h"

using namespace roomstest;

TEST(Room091, OpeningTheOpenBoxAgainDoesNothingAtAll) {
    RoomsWorld w(RoomsWorld::PlayerAt(91));
    ASSERT_TRUE(w.EnterInHelpMode(91));
    HelpManager* help = HelpManager::Instance();
    ASSERT_TRUE(help && help->controller());
    auto* cabinet = w.InRoom(91, "Cabinet")->GetComponent<Level091Controller>();
    ASSERT_NE(cabinet, nullptr);

    cabinet->OpenBox(0);
    w.Run(0.2f);
    EXPECT_EQ(help->controller()->currentFrameIndex(), 1);
    EXPECT_EQ(w.Plays("ShelveOpen"), 1);
    cabinet->OpenBox(0);
    w.Run(0.2f);
    EXPECT_EQ(help->controller()->currentFrameIndex(), 1);
    EXPECT_EQ(w.Plays("ShelveOpen"), 1);
    EXPECT_TRUE(w.InRoom(91, "Box0Open")->activeSelf());

    cabinet->OpenBox(2);  // another box: that one opens, the first closes
    w.Run(0.2f);
    EXPECT_EQ(help->controller()->currentFrameIndex(), 2);
    EXPECT_FALSE(w.InRoom(91, "Box0Open")->activeSelf());
    EXPECT_TRUE(w.InRoom(91, "Box2Open")->activeSelf());
}
