// A tap on the dark cover behind the dialogs closes the dialog in front once it has come in.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Core/GameManager.h"
#include "game/UI/BlackHoverController.h"

using namespace menutest;

namespace {
// Above the dialogs (which span canvas y -50..250 once in), on the cover.
constexpr const char* TAP_COVER = "tap (0, 3.6)\nwait 2 frames";
}  // namespace

TEST(Overlay, ATapOnTheCoverPostponesTheRatingAndClosesTheRateDialog) {
    MenuWorld world;
    world.game->ShowRateDialog();
    world.Run(0.7f);  // slid in and settled
    ASSERT_EQ(world.Play(TAP_COVER), "");
    EXPECT_EQ(world.prefs().GetInt("RateOnLevel"), 44);
    world.Run(0.6f);
    EXPECT_FALSE(world.rate->activeSelf());
    EXPECT_FALSE(world.cover->blocksRaycasts);
}

TEST(Overlay, ATapOnTheCoverOnlyClosesThePauseDialog) {
    MenuWorld world;
    world.game->ShowPauseDialog();
    world.Run(0.7f);
    ASSERT_EQ(world.Play(TAP_COVER), "");
    world.Run(0.6f);
    EXPECT_FALSE(world.pause->activeSelf());
    EXPECT_FALSE(world.prefs().HasKey("RateOnLevel"));
}

TEST(Overlay, ATapWhileTheDialogStillSlidesInOrWithNoDialogDoesNothing) {
    MenuWorld world;
    world.overlay->OnTap();  // nothing shown at all
    world.game->ShowRateDialog();
    world.Run(0.2f);
    ASSERT_EQ(world.Play(TAP_COVER), "");  // still coming in
    world.Run(0.6f);
    EXPECT_TRUE(world.rate->activeSelf());
    EXPECT_FALSE(world.prefs().HasKey("RateOnLevel"));
    ASSERT_EQ(world.Play(TAP_COVER), "");  // now it is in
    world.Run(0.6f);
    EXPECT_FALSE(world.rate->activeSelf());
}

TEST(Overlay, TheFirstShownDialogInOrderPauseHelpRateLastIsTheOneClosed) {
    MenuWorld world;
    world.game->ShowLastDialog();
    world.game->ShowRateDialog();
    world.Run(0.7f);
    world.overlay->OnTap();  // rate comes before the last-level dialog
    world.Run(0.6f);
    EXPECT_FALSE(world.rate->activeSelf());
    EXPECT_TRUE(world.last->activeSelf());
    EXPECT_EQ(world.prefs().GetInt("RateOnLevel"), 44);
    world.overlay->OnTap();
    world.Run(0.6f);
    EXPECT_FALSE(world.last->activeSelf());
}
