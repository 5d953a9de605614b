// When the flow asks for advertisements: banners around every change of screen, an interstitial
// request on every level load from level 7 on (held back by the facade's cap), a rewarded video
// after a skip and for help.
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "game/Help/HelpManager.h"

using namespace flowtest;

namespace {
void Load(FlowWorld& w, int id) {
    w.game().LoadLevel(id);
    ASSERT_TRUE(w.WaitForLevel(id)) << "level " << id;
}
}  // namespace

TEST(AdsFlow, InterstitialsAreAskedForFromLevelSevenOnAndEveryThirdRequestShows) {
    FlowWorld w({.levels = Rooms(1, 11)});
    for (int id = 1; id <= 6; ++id) Load(w, id);
    EXPECT_EQ(w.ads.Count("CanShow Interstitial"), 0) << "levels 1 to 6 make no request";
    EXPECT_EQ(w.ads.Count("Hide Banner"), 6);
    EXPECT_EQ(w.ads.Count("Show Banner"), 6);

    // The first request of a run shows; then every third, a restart counting like any load.
    Load(w, 7);
    EXPECT_EQ(w.ads.Count("Show Interstitial"), 1);
    Load(w, 8);
    w.game().RestartLevel();
    ASSERT_TRUE(w.WaitForLevel(8));
    EXPECT_EQ(w.ads.Count("CanShow Interstitial"), 3);
    EXPECT_EQ(w.ads.Count("Show Interstitial"), 1);
    Load(w, 9);
    EXPECT_EQ(w.ads.Count("Show Interstitial"), 2);

    // An interstitial that is not ready is not counted: the next ready one is still held back.
    w.ads.notReady = {AdType::Interstitial};
    Load(w, 10);
    w.ads.notReady.clear();
    Load(w, 11);
    EXPECT_EQ(w.ads.Count("Show Interstitial"), 2);
    EXPECT_EQ(w.game()._adController->adShowRequests(), 1);
}

TEST(AdsFlow, ASkipShowsTheRewardedVideoThenTheHeldBackInterstitialRequest) {
    FlowWorld w({.levels = Rooms(3, 11)});
    Load(w, 3);
    w.game().ShowRewardedConfirmDialog();
    EXPECT_TRUE(w.Active("/Interface/Dialogs/RewardedDialog"));
    ASSERT_EQ(w.Play("wait 0.6\ntap /Interface/Dialogs/RewardedDialog/WatchButton"), "");
    ASSERT_TRUE(w.WaitForLevel(4));
    EXPECT_EQ(w.ads.Count("Show RewardedVideo"), 1);
    EXPECT_EQ(w.ads.Count("CanShow Interstitial"), 0)
        << "skipping level 3 asks for no interstitial";
    w.Run(0.6f);
    EXPECT_FALSE(w.Active("/Interface/Dialogs/RewardedDialog"));

    // Skipping level 10: the video, then a request the cap holds back (the video restarted it).
    Load(w, 10);
    w.ads.calls.clear();
    w.game().SkipLevel();
    ASSERT_TRUE(w.WaitForLevel(11));
    EXPECT_EQ(w.ads.calls, (std::vector<std::string>{"Hide Banner", "CanShow RewardedVideo",
                                                     "Show RewardedVideo", "CanShow Interstitial",
                                                     "Show Banner"}));
}

TEST(AdsFlow, WithNoRewardedVideoTheSkipIsGrantedAtOnce) {
    FlowWorld w({.levels = Rooms(6, 7)});
    w.ads.notReady = {AdType::RewardedVideo};
    Load(w, 6);
    w.game().ShowRewardedConfirmDialog();
    EXPECT_FALSE(w.Active("/Interface/Dialogs/RewardedDialog"));
    ASSERT_TRUE(w.WaitForLevel(7));
    EXPECT_EQ(w.prefs().GetInt("LEVEL007_STATE"), 1);
    EXPECT_EQ(w.ads.Count("Show RewardedVideo"), 0);
    EXPECT_EQ(w.ads.Count("CanShow Interstitial"), 1) << "level 7 still asks for an interstitial";
}

TEST(AdsFlow, AHelpRestartAsksForTheVideoAndStartsTheWalkthrough) {
    FlowWorld w({.levels = {{24, "RoomWithHelp"}}});
    Load(w, 24);
    w.Run(0.6f);
    ASSERT_TRUE(w.Active("/Interface/Dialogs/RateUsDialog")) << "level 24 offers rating";
    w.game().HideRateDialog();
    w.game().RestartLevelInHelpMode();
    EXPECT_EQ(w.ads.Count("Show RewardedVideo"), 1) << "asked for at once, not awaited";
    ASSERT_TRUE(w.WaitForLevel(24));
    EXPECT_TRUE(HelpManager::Instance()->HelpVisible());
    EXPECT_EQ(w.Find("/Interface/Help/Container")->transform()->childCount(), 1);
    EXPECT_FALSE(w.game()._isLevelLoadingInHelpMode);
    w.Run(0.6f);
    EXPECT_FALSE(w.Active("/Interface/Dialogs/RateUsDialog")) << "no rating offer in help mode";

    // Any restart ends the walkthrough.
    w.game().RestartLevel();
    EXPECT_FALSE(HelpManager::Instance()->HelpVisible());
    ASSERT_TRUE(w.WaitForLevel(24));
    EXPECT_FALSE(HelpManager::Instance()->HelpVisible());
}

TEST(AdsFlow, TheHouseNetworkShowsTheFirstInterstitialOfARunUntilItIsClosed) {
    FlowWorld w({.levels = Rooms(7, 7), .houseAds = true});
    w.Run(2.5f);  // the network's ads get ready
    w.game().LoadLevel(7);
    std::string failure = w.Play(
        "wait until active /Ads/Overlay timeout 3\n"
        "expect level 7\n"
        "wait until active /Ads/Overlay/Close timeout 8\n"
        "tap /Ads/Overlay/Close\n"
        "wait until inactive /Ads/Overlay timeout 2\n");
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(w.Blocking("/Interface/BetweenLevels")) << "the level waits for the ad to go";
    EXPECT_TRUE(w.WaitForLevel(7));
}
