// The first start as the player meets it: the consent dialog over the dark cover, the menu
// behind it out of reach until the player agrees, then the level list.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Services/PrivacyPolicyDialogController.h"

using namespace menutest;

TEST(FirstStart, TheMenuIsOutOfReachUntilThePlayerAgreesToThePolicy) {
    MenuWorld world({}, true);
    ASSERT_TRUE(world.privacy);
    world.Run(0.6f);  // the panel has come in
    EXPECT_TRUE(world.Active("/Interface/PrivacyDialog/Panel/PolicyPage"));
    EXPECT_FALSE(world.Active("/Interface/PrivacyDialog/Panel/UpdatePage"));
    EXPECT_TRUE(world.cover->blocksRaycasts);
    EXPECT_NEAR(world.cover->alpha, 0.7f, 1e-4f);

    // Covered: a tap on the menu's level button reaches the cover, not the button.
    ASSERT_EQ(world.Play("tap (0, -0.52)\nwait 0.3"), "");
    EXPECT_FALSE(world.Active(LIST));

    ASSERT_EQ(world.Play("tap /Interface/PrivacyDialog/Panel/AgreeButton\n"
                         "wait until inactive /Interface/PrivacyDialog/Panel timeout 2\n"
                         "expect key PrivacyPolicy.UserAgree == 1\n"
                         "expect sound Tap played\n"
                         "tap /Interface/MainMenu/MenuAndroid/LevelsButton\n"
                         "wait 0.6\n"
                         "expect active /Interface/MainMenu/MenuLevels"),
              "");
    EXPECT_FALSE(world.cover->blocksRaycasts);
}

TEST(FirstStart, APlayerWhoAgreedBeforeMeetsNoDialog) {
    MenuWorld world({{"PrivacyPolicy.UserAgree", 1}}, true);
    world.Run(0.6f);
    EXPECT_FALSE(world.Active("/Interface/PrivacyDialog/Panel"));
    EXPECT_FALSE(world.cover->blocksRaycasts);
    ASSERT_EQ(world.Play("tap /Interface/MainMenu/MenuAndroid/LevelsButton\nwait 0.6\n"
                         "expect active /Interface/MainMenu/MenuLevels"),
              "");
}
