// The house ad network behind the game's adapter: ads ready a while after the network starts,
// the full-screen card over everything with its countdown and close button, the notifications
// that pause the music, the rewarded video earned only at the end of its countdown, and the
// network switched off with every flow still going on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AdsWorld.h"
#include "engine/core/Log.h"

using namespace ads_test;
using Api::AdController;
using Api::AdType;
namespace fs = std::filesystem;

namespace {

// The variable is cleared on both sides of a test: before, so that a value set in the shell cannot
// switch the network off, and after, so that a test which sets it does not affect the next.
class HouseAds : public ::testing::Test {
protected:
    void SetUp() override { unsetenv(Impl::AdNetworkSettings::ENABLED_ENV); }
    void TearDown() override { unsetenv(Impl::AdNetworkSettings::ENABLED_ENV); }
};

// Completion and closing are counted apart, which lets a test see a close without a reward and a
// reward that comes before the close.
struct Earned {
    int completed = 0, closed = 0;
    void OnCompleted() { ++completed; }
    void OnClosed() { ++closed; }
};

}  // namespace

// Follows one interstitial from loading to showing, closing and loading again. Most waits come in
// pairs that stop just short of a moment and then step just past it, so both a too early and a too
// late change fail.
TEST_F(HouseAds, FullScreenAdsAreReadyAWhileAfterTheNetworkStartsAndAgainAfterEachShowing) {
    AdsWorld w;
    AdController facade(w.adapter);
    EXPECT_FALSE(facade.CanShow(AdType::Interstitial)) << "nothing before the consent";
    w.adapter->Initialize();
    ASSERT_TRUE(w.network->isServing());
    // The wait below is the delay less 0.1 s, which has to be a positive time.
    ASSERT_GT(w.readyDelay(), 0.1f);
    EXPECT_FALSE(facade.CanShow(AdType::Interstitial));

    // Not ready yet: the wait ends at once and the request is not counted.
    auto early = w.Run(facade.ShowAndWaitForClose(AdType::Interstitial));
    // No frame has run since the routine started, so it must have finished inside Run.
    EXPECT_TRUE(early.IsDone());
    EXPECT_EQ(facade.adShowRequests(), 999);
    EXPECT_FALSE(w.overlay->isShowing());

    // Stops 6 frames short of the ready moment; the 9 frames of the next wait end 3 frames past
    // it.
    w.Seconds(w.readyDelay() - 0.1f);
    EXPECT_FALSE(facade.CanShow(AdType::RewardedVideo));
    w.Seconds(0.15f);
    EXPECT_TRUE(facade.CanShow(AdType::Interstitial));
    EXPECT_TRUE(facade.CanShow(AdType::RewardedVideo));

    auto wait = w.Run(facade.ShowAndWaitForClose(AdType::Interstitial));
    EXPECT_TRUE(w.overlay->isShowing());
    EXPECT_EQ(w.count.shown, 1);
    EXPECT_FALSE(facade.CanShow(AdType::Interstitial)) << "not ready while on screen";
    EXPECT_FALSE(facade.CanShow(AdType::RewardedVideo)) << "one full-screen ad at a time";
    // Close() does nothing until the countdown is over, so the wait has to go past its end.
    w.Seconds(w.countdown() + 0.1f);
    EXPECT_TRUE(wait.IsRunning()) << "the caller waits for the player to close it";
    w.overlay->Close();
    // The notification comes from within Close(), with no frame in between, while the waiting
    // routine is released only later.
    EXPECT_EQ(w.count.hidden, 1);
    // 0.4 s and then 0.15 s are 24 and 33 frames after the close, on either side of the 30 frames
    // that make half a second.
    w.Seconds(0.4f);
    EXPECT_TRUE(wait.IsRunning()) << "half a second after the close";
    w.Seconds(0.15f);
    EXPECT_TRUE(wait.IsDone());

    // A new one loads from the close; the cap holds the next two requests back anyway.
    EXPECT_FALSE(facade.CanShow(AdType::Interstitial));
    // The new delay began at the close, 0.55 s ago, so this wait ends well after it.
    w.Seconds(w.readyDelay() + 0.05f);
    ASSERT_TRUE(facade.CanShow(AdType::Interstitial));
    // The ad is ready, so it is the facade that refuses: the routine ends without a frame and the
    // card stays down.
    auto held = w.Run(facade.ShowAndWaitForClose(AdType::Interstitial));
    EXPECT_TRUE(held.IsDone());
    EXPECT_FALSE(w.overlay->isShowing());
    EXPECT_EQ(facade.adShowRequests(), 1);
    EXPECT_FALSE(facade.Hide(AdType::Interstitial));
    EXPECT_FALSE(facade.Hide(AdType::RewardedVideo));
}

// Taps go through the real input and raycast path, and the count of the game button's clicks tells
// whether the card let one through.
TEST_F(HouseAds, TheCardBlocksTheGameCountsDownAndClosesOnlyThroughItsButtonWhenItEnds) {
    AdsWorld w;
    w.adapter->Initialize();
    w.Tap(w.ScreenCentre());
    ASSERT_EQ(w.gameButtonClicks, 1) << "the game's button takes taps with no ad up";
    w.Seconds(w.readyDelay() + 0.05f);
    ASSERT_TRUE(w.adapter->Show(AdType::Interstitial));
    ASSERT_TRUE(w.overlay->isShowing());
    EXPECT_TRUE(Impl::HouseAdOverlay::AnyShowing(w.scene));
    EXPECT_TRUE(w.adapter->Visible(AdType::Interstitial));

    // Worked out while the button is still hidden; the same point serves for the early tap and for
    // the one that closes the card.
    const auto close = w.ScreenOf(w.overlay->closeButton->gameObject());
    EXPECT_EQ(w.overlay->countdownText->text, std::to_string(static_cast<int>(w.countdown())));
    EXPECT_TRUE(w.overlay->countdown->activeSelf());
    EXPECT_FALSE(w.overlay->closeButton->gameObject()->activeSelf());
    w.Tap(w.ScreenCentre());
    w.Tap(close);  // where the button will be: nothing yet
    // A direct call is refused during the countdown just as the tap is.
    w.overlay->Close();
    EXPECT_EQ(w.gameButtonClicks, 1) << "the card takes every touch";
    EXPECT_TRUE(w.overlay->isShowing());

    // The two taps took 4 frames, so after these 60 about 1.07 s have gone. With a countdown of 5
    // s, for example, 3.93 s would remain and the text would read 4: the seconds left are rounded
    // up.
    w.Seconds(1.0f);
    EXPECT_EQ(w.overlay->countdownText->text, std::to_string(static_cast<int>(w.countdown()) - 1));
    // A full countdown on top of the second already spent is certain to pass the end.
    w.Seconds(w.countdown());
    EXPECT_FALSE(w.overlay->countdown->activeSelf());
    EXPECT_TRUE(w.overlay->closeButton->gameObject()->activeSelf());
    EXPECT_FALSE(w.overlay->watchedLabel->activeSelf()) << "thanks only for a rewarded video";
    // With the countdown over, a tap on the card away from the button still neither closes it nor
    // reaches the game.
    w.Tap(w.ScreenCentre());
    EXPECT_EQ(w.gameButtonClicks, 1);
    EXPECT_TRUE(w.overlay->isShowing());

    w.Tap(close);
    EXPECT_FALSE(w.overlay->isShowing());
    EXPECT_FALSE(w.overlay->gameObject()->activeSelf());
    EXPECT_FALSE(w.adapter->Visible(AdType::Interstitial));
    EXPECT_EQ(w.count.shown, 1);
    EXPECT_EQ(w.count.hidden, 1);
    w.Tap(w.ScreenCentre());
    EXPECT_EQ(w.gameButtonClicks, 2) << "the game takes touches again";
}

// Shows the video twice: the first is cut short and gives a close alone, the second runs its time
// and gives a completion and then a close.
TEST_F(HouseAds, ARewardedVideoIsEarnedOnlyWhenItsCountdownCompletes) {
    AdsWorld w;
    Earned earned;
    w.rewarded->onAdCompleted.Add(engine::Delegate<>::Bind(&earned, &Earned::OnCompleted));
    w.rewarded->onAdClosed.Add(engine::Delegate<>::Bind(&earned, &Earned::OnClosed));
    w.adapter->Initialize();
    w.Seconds(w.readyDelay() + 0.05f);

    ASSERT_TRUE(w.adapter->Show(AdType::RewardedVideo));
    ASSERT_TRUE(w.adapter->Visible(AdType::RewardedVideo));
    w.Seconds(w.countdown() / 2);
    // Switching the overlay off ends the showing within this call: the checks that follow run no
    // frame and already find the ad closed and the notification raised.
    w.overlay->gameObject()->SetActive(false);  // taken away before the end
    EXPECT_EQ(earned.closed, 1);
    EXPECT_EQ(earned.completed, 0);
    EXPECT_FALSE(w.adapter->Visible(AdType::RewardedVideo));
    EXPECT_EQ(w.count.hidden, 1);

    // A showing that was cut short is followed by the same loading delay as a finished one.
    w.Seconds(w.readyDelay() + 0.05f);
    ASSERT_TRUE(w.adapter->CanShow(AdType::RewardedVideo));
    w.adapter->Show(AdType::RewardedVideo);
    // Stops 6 frames before the end of the countdown, and the next wait passes it by 3, so the
    // reward is pinned to the end itself.
    w.Seconds(w.countdown() - 0.1f);
    EXPECT_EQ(earned.completed, 0);
    w.Seconds(0.15f);
    EXPECT_EQ(earned.completed, 1) << "at the end of the countdown, before the close";
    EXPECT_EQ(earned.closed, 1);
    EXPECT_TRUE(w.overlay->watchedLabel->activeSelf());
    // The card is left up for a second after the reward, and then closed, to show that neither
    // gives the reward again.
    w.Seconds(1.0f);
    w.overlay->Close();
    EXPECT_EQ(earned.completed, 1);
    EXPECT_EQ(earned.closed, 2);
    EXPECT_EQ(w.count.shown, 2);
    EXPECT_EQ(w.count.hidden, 2);
}

// Each ending has to raise the hidden notification exactly once. Without it the music would stay
// paused, and a second one would show up in the count.
TEST_F(HouseAds, TheMusicPausesWhileAFullScreenAdIsUpHoweverTheAdEnds) {
    enum class End { CloseButton, OverlaySwitchedOff, UnitDestroyed, AdapterDestroyed };
    for (End end :
         {End::CloseButton, End::OverlaySwitchedOff, End::UnitDestroyed, End::AdapterDestroyed}) {
        SCOPED_TRACE(static_cast<int>(end));
        // Every ending gets a world of its own, as the last two destroy objects that the world's
        // pointers refer to.
        AdsWorld w(/*withAudio=*/true);
        ASSERT_TRUE(w.audio);
        engine::AudioSource* music = w.audio->environmentAudioSource.get();
        w.adapter->Initialize();
        w.Seconds(w.readyDelay() + 0.05f);
        AdController facade(w.adapter);
        // The routine belongs to the owner on the EventSystem object, so it outlives the ad unit
        // and the adapter that two of the endings destroy.
        auto wait = w.Run(facade.ShowAndWaitForClose(AdType::Interstitial));
        w.Frames(2);
        EXPECT_TRUE(music->isPaused());
        EXPECT_FLOAT_EQ(music->volume(), 0.0f);

        switch (end) {
            case End::CloseButton:
                w.Seconds(w.countdown() + 0.05f);
                w.Tap(w.ScreenOf(w.overlay->closeButton->gameObject()));
                break;
            case End::OverlaySwitchedOff:
                w.overlay->gameObject()->SetActive(false);
                break;
            case End::UnitDestroyed:
                // The frame after Destroy lets the removal take effect before the checks.
                w.scene.Destroy(w.interstitial->gameObject());
                w.Frames(1);
                break;
            case End::AdapterDestroyed:
                w.scene.Destroy(w.adapter->gameObject());
                w.Frames(1);
                break;
        }
        // From here only the counts, the music and the routine are used, since the ad objects may
        // be gone; the music comes from a separate template.
        EXPECT_EQ(w.count.shown, 1);
        EXPECT_EQ(w.count.hidden, 1);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_FLOAT_EQ(music->volume(), 1.0f);
        // 0.6 s is past the half second that the routine waits after a close.
        w.Seconds(0.6f);
        EXPECT_TRUE(wait.IsDone()) << "the waiting load goes on";
    }
}

// The banner has two conditions: Show and Hide switch its object, while the strip inside it
// appears only when loading has finished too. Visible and CanShow already answer true while it is
// still loading.
TEST_F(HouseAds, TheBannerShowsWhileItsObjectIsActiveOnceLoaded) {
    AdsWorld w;
    AdController facade(w.adapter);
    w.adapter->Initialize();
    EXPECT_TRUE(facade.Show(AdType::Banner));
    EXPECT_TRUE(w.adapter->Visible(AdType::Banner));
    EXPECT_TRUE(facade.CanShow(AdType::Banner));
    w.Frames(1);
    EXPECT_FALSE(w.banner->strip->activeSelf()) << "still loading";
    w.Seconds(w.readyDelay() + 0.05f);
    EXPECT_TRUE(w.banner->strip->activeSelf());
    EXPECT_TRUE(facade.Hide(AdType::Banner));
    EXPECT_FALSE(w.adapter->Visible(AdType::Banner));
    EXPECT_FALSE(w.banner->gameObject()->activeInHierarchy());
    EXPECT_EQ(w.count.shown, 0) << "a banner is not a full-screen ad";
}

// A network that is switched off still initializes, but does not serve. Callers must be able to go
// on all the same, so the waits end at once instead of hanging.
TEST_F(HouseAds, WithTheNetworkSwitchedOffNothingIsEverReadyAndEveryFlowGoesOn) {
    // Set before the world is built, so that the network finds it whenever it reads its settings.
    setenv(Impl::AdNetworkSettings::ENABLED_ENV, "off", 1);
    AdsWorld w;
    AdController facade(w.adapter);
    w.adapter->Initialize();
    EXPECT_TRUE(w.network->isInitialized());
    EXPECT_FALSE(w.network->isServing());
    EXPECT_TRUE(facade.Show(AdType::Banner));
    // Far beyond the loading delay, so a unit that was merely slow would have become ready by now.
    w.Seconds(w.readyDelay() + 5.0f);
    EXPECT_FALSE(facade.CanShow(AdType::Interstitial));
    EXPECT_FALSE(facade.CanShow(AdType::RewardedVideo));
    EXPECT_FALSE(w.banner->strip->activeSelf());

    auto skip = w.Run(facade.ShowAndWaitForClose(AdType::RewardedVideo));
    auto between = w.Run(facade.ShowAndWaitForClose(AdType::Interstitial));
    EXPECT_TRUE(skip.IsDone());
    EXPECT_TRUE(between.IsDone());
    // True here does not mean that an ad came up: the overlay is still down two frames later.
    EXPECT_TRUE(facade.Show(AdType::RewardedVideo)) << "the help restart asks and goes on";
    w.Frames(2);
    EXPECT_FALSE(w.overlay->isShowing());
    EXPECT_EQ(w.count.shown, 0);
    w.Tap(w.ScreenCentre());
    EXPECT_EQ(w.gameButtonClicks, 1);
}

// Covers the two sources of the settings separately: first the JSON file read through the assets,
// then the value of the environment variable applied over options already there.
TEST(AdNetworkSettings, TheFileAndTheEnvironmentDecideAndABrokenFileGivesTheDefaults) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root =
        fs::temp_directory_path() / ("keyhole_ads_config_" + std::to_string(::getpid()));
    fs::create_directories(root / "config");
    // Each call rewrites the file and reads it through a new scene, so nothing loaded for the
    // previous call can be reused. The temporary stream closes at the end of its statement, which
    // puts the text on disk before Resolve reads it. The log is diverted for Resolve alone and
    // handed back before returning, because the sink refers to the caller's list.
    auto settingsFrom = [&](const std::string& json, std::vector<std::string>& logged) {
        std::ofstream(root / "config/ads.json") << json;
        engine::Scene scene;
        scene.System<engine::Assets>().SetRoot(root, "assets");
        auto previous = engine::Log::SetSink(
            [&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
        auto options = Impl::AdNetworkSettings::Resolve(scene.System<engine::Assets>());
        engine::Log::SetSink(std::move(previous));
        return options;
    };
    unsetenv(Impl::AdNetworkSettings::ENABLED_ENV);
    std::vector<std::string> logged;
    auto read = settingsFrom(R"({"enabled": false, "readyDelaySeconds": 0.5,
                                 "countdownSeconds": 1})",
                             logged);
    EXPECT_FALSE(read.enabled);
    EXPECT_FLOAT_EQ(read.readyDelaySeconds, 0.5f);
    EXPECT_FLOAT_EQ(read.countdownSeconds, 1.0f);
    EXPECT_TRUE(logged.empty());

    // Three separate mistakes: a string where a boolean belongs, an unknown key and a negative
    // delay. None stops the reading, each is logged with its path, and enabled falls back to true.
    // The misspelt countdown leaves countdownSeconds unset, so it takes its default and not 3.
    auto broken =
        settingsFrom(R"({"enabled": "yes", "countdown": 3, "readyDelaySeconds": -1})", logged);
    EXPECT_TRUE(broken.enabled);
    EXPECT_FLOAT_EQ(broken.countdownSeconds, Impl::AdNetworkOptions::DEFAULT_COUNTDOWN_SECONDS);
    std::string all;
    for (const auto& l : logged) all += l + "\n";
    EXPECT_NE(all.find("assets/config/ads.json: /enabled"), std::string::npos) << all;
    EXPECT_NE(all.find("/countdown: unknown key"), std::string::npos) << all;
    EXPECT_NE(all.find("/readyDelaySeconds"), std::string::npos) << all;

    struct Case {
        const char* value;
        bool enabled;
    };
    // Every case starts from false, so of these six values only "on" changes the option; upper
    // case works as lower case does, and an unknown word does not switch the network on.
    for (const Case& c : {Case{"off", false}, Case{"OFF", false}, Case{"0", false},
                          Case{"false", false}, Case{"on", true}, Case{"maybe", false}}) {
        Impl::AdNetworkOptions o;
        o.enabled = false;  // as a file that switched it off
        Impl::AdNetworkSettings::ApplyEnvironment(o, c.value);
        EXPECT_EQ(o.enabled, c.enabled) << c.value;
    }
    // With no variable set, a null value leaves the options as they were, here at their default of
    // enabled.
    Impl::AdNetworkOptions untouched;
    Impl::AdNetworkSettings::ApplyEnvironment(untouched, nullptr);
    EXPECT_TRUE(untouched.enabled);
    fs::remove_all(root);
}
