// The dialogs over the dim cover, the help dialog's tabs, rating later, the links and the two
// sound settings.
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "Journal.h"
#include "engine/assets/Assets.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/GameLinks.h"
#include "game/Help/HelpManager.h"

using namespace flowtest;

namespace {
const char* const PAUSE = "/Interface/Dialogs/PauseDialog";

// Dialogs slide vertically, so the anchored y tells where one stands: the pause dialog rests at
// 800 when away and at 100 when open.
float DialogY(FlowWorld& w, const std::string& path) {
    return w.Find(path)->GetComponent<engine::RectTransform>()->anchoredPosition().y;
}

// A failed ASSERT leaves this helper, not the test that called it, so the caller carries on after
// the failure is recorded.
void LoadAndWait(FlowWorld& w, int id) {
    w.game().LoadLevel(id);
    ASSERT_TRUE(w.WaitForLevel(id));
}
}  // namespace

TEST(Dialogs, PauseSlidesInOverTheDimCoverAndOutAgain) {
    // A room with a walkthrough is used because the test also follows the help layer as the dialog
    // opens and closes.
    FlowWorld w({.levels = {{5, "RoomWithHelp"}}});
    LoadAndWait(w, 5);
    EXPECT_FALSE(w.Active(PAUSE));
    EXPECT_EQ(DialogY(w, PAUSE), 800);

    ASSERT_EQ(w.Play("tap /Interface/Inventory/PauseButton"), "");
    EXPECT_TRUE(w.Active(PAUSE));
    EXPECT_EQ(w.Plays("Tap"), 1);
    // The cover blocks touches from the first moment, before it has darkened, so nothing in the
    // room can be tapped during the slide.
    EXPECT_TRUE(w.Blocking("/Interface/BlackHover"));
    EXPECT_TRUE(HelpManager::Instance()->hidden()) << "the help layer steps aside";
    // 0.55 seconds is just over the length of the slide, so position and alpha are read at their
    // end values.
    w.Run(0.55f);
    EXPECT_FLOAT_EQ(DialogY(w, PAUSE), 100);
    EXPECT_FLOAT_EQ(w.Alpha("/Interface/BlackHover"), 0.7f);

    ASSERT_EQ(w.Play("tap /Interface/Dialogs/PauseDialog/ContinueButton"), "");
    EXPECT_EQ(w.Plays("Tap"), 2);
    // Closing reverses this at once: touches pass again while the dialog is still sliding out and
    // the cover is still fading.
    EXPECT_FALSE(w.Blocking("/Interface/BlackHover"));
    EXPECT_FALSE(HelpManager::Instance()->hidden());
    EXPECT_TRUE(w.Active(PAUSE)) << "switched off once it has slid away";
    w.Run(0.55f);
    EXPECT_FALSE(w.Active(PAUSE));
    EXPECT_FLOAT_EQ(DialogY(w, PAUSE), 800);
    EXPECT_EQ(w.Alpha("/Interface/BlackHover"), 0);
}

TEST(Dialogs, ThePauseButtonsRestartAndLeaveToTheMenu) {
    FlowWorld w({.levels = Rooms(5, 5)});
    LoadAndWait(w, 5);
    // Listening starts after the first load, so the single "started 5" below can come only from
    // the restart.
    Journal journal;
    journal.Listen();
    ASSERT_EQ(w.Play("tap /Interface/Inventory/PauseButton\nwait 0.6\n"
                     "tap /Interface/Dialogs/PauseDialog/RestartButton"),
              "");
    ASSERT_TRUE(w.WaitForLevel(5));
    EXPECT_EQ(journal.Count("started 5"), 1);
    w.Run(0.6f);
    EXPECT_FALSE(w.Active(PAUSE));

    ASSERT_EQ(w.Play("tap /Interface/Inventory/PauseButton\nwait 0.6\n"
                     "tap /Interface/Dialogs/PauseDialog/MenuButton"),
              "");
    ASSERT_TRUE(w.WaitForMenu());
    EXPECT_FALSE(w.Active(PAUSE));
    EXPECT_FALSE(w.Active("/Interface/Inventory"));
    EXPECT_EQ(journal.Count("ShowMenu"), 1);
    // One cover for the restart and one for the way back to the menu.
    EXPECT_EQ(journal.Count("cover shown"), 2);
}

// One row of the help dialog's table: the room decides whether there is a walkthrough, videoReady
// whether a rewarded video can be offered, and what labels a failure.
struct TabCase {
    const char* what;
    const char* room;
    bool videoReady;
    const char* shownTab;
};

TEST(Dialogs, TheHelpDialogShowsExactlyOneTab) {
    // A missing walkthrough outranks the video: both "Room" rows expect TabNoHelp, and readiness
    // matters only for the rows with help.
    const TabCase cases[] = {
        {"no walkthrough, video ready", "Room", true, "TabNoHelp"},
        {"no walkthrough, no video", "Room", false, "TabNoHelp"},
        {"walkthrough and video", "RoomWithHelp", true, "TabAds"},
        {"walkthrough, no video", "RoomWithHelp", false, "TabNoAds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each row, so no dialog or ad state carries over from the row before.
        FlowWorld w({.levels = {{4, c.room}}});
        if (!c.videoReady) w.ads.notReady = {AdType::RewardedVideo};
        LoadAndWait(w, 4);
        Journal journal;
        journal.Listen();
        ASSERT_EQ(w.Play("tap /Interface/Inventory/HelpButton"), "");
        // Compares the whole journal, so opening the dialog must report the help request and
        // nothing more.
        EXPECT_EQ(journal.entries, std::vector<std::string>{"help 4"});
        EXPECT_TRUE(w.Active("/Interface/Dialogs/HelpDialog"));
        // All three tabs are compared with the expected one. With TabAds expected, TabAds must be
        // active and the other two inactive, so two tabs showing at once would fail.
        for (const char* tab : {"TabNoHelp", "TabAds", "TabNoAds"})
            EXPECT_EQ(w.Active(std::string("/Interface/Dialogs/HelpDialog/") + tab),
                      std::string(tab) == c.shownTab)
                << tab;
    }
}

TEST(Dialogs, TheHelpDialogsWatchButtonRestartsInHelpMode) {
    FlowWorld w({.levels = {{4, "RoomWithHelp"}}});
    LoadAndWait(w, 4);
    // The 0.6 second wait lets the dialog finish sliding in, so the tap meets the button at its
    // resting place.
    ASSERT_EQ(w.Play("tap /Interface/Inventory/HelpButton\nwait 0.6\n"
                     "tap /Interface/Dialogs/HelpDialog/TabAds/WatchButton"),
              "");
    ASSERT_TRUE(w.WaitForLevel(4));
    EXPECT_TRUE(HelpManager::Instance()->HelpVisible());
    EXPECT_EQ(w.ads.Count("Show RewardedVideo"), 1);
}

TEST(Dialogs, RatingLaterComesBackTwentyLevelsOnAndRatingOpensTheStore) {
    FlowWorld w({.levels = Rooms(23, 24)});
    LoadAndWait(w, 23);
    w.Run(0.6f);
    EXPECT_FALSE(w.Active("/Interface/Dialogs/RateUsDialog"));

    // Entering level 24 offers rating once its cover has faded.
    w.game().LoadLevel(24);
    // Stops on the frame the level becomes current, while the cover is still up; WaitForLevel
    // would also wait for the cover to go. The limit of 600 frames keeps a failed load from
    // hanging the test.
    for (int i = 0; i < 600 && GameManager::CurrentLevelId() != 24; ++i) w.Frames(1);
    EXPECT_FALSE(w.Active("/Interface/Dialogs/RateUsDialog")) << "not behind the cover";
    ASSERT_TRUE(w.WaitForLevel(24));
    EXPECT_TRUE(w.Active("/Interface/Dialogs/RateUsDialog"));
    ASSERT_EQ(w.Play("wait 0.6\ntap /Interface/Dialogs/RateUsDialog/LaterButton"), "");
    // Twenty levels on from level 24: 24 + 20 = 44.
    EXPECT_EQ(w.prefs().GetInt("RateOnLevel"), 44);
    EXPECT_FALSE(w.prefs().HasPendingChanges());
    // Postponing again counts from the stored level, not the current one: 44 + 20 = 64, where
    // counting from level 24 would give 44 again.
    w.game().RateLater();
    EXPECT_EQ(w.prefs().GetInt("RateOnLevel"), 64);
    w.Run(0.6f);
    EXPECT_FALSE(w.Active("/Interface/Dialogs/RateUsDialog"));

    w.game().RateTheGame();
    // Rating replaces the postponed level, and the next check makes sure that this was saved
    // before the player went off to the store.
    EXPECT_EQ(w.prefs().GetInt("RateOnLevel"), 999);
    EXPECT_FALSE(w.prefs().HasPendingChanges());
    ASSERT_EQ(w.OpenedUrls().size(), 1u);
    // The expected address is read from the same assets the game uses, so changing the link needs
    // no change here.
    EXPECT_EQ(w.OpenedUrls()[0], GameLinks::Load(w.scene.System<engine::Assets>())->store);
}

TEST(Dialogs, TheLinksOpenTheirPagesAndNothingElse) {
    // No rooms are needed, since the link buttons sit in the main menu where the world starts.
    FlowWorld w;
    ASSERT_EQ(w.Play("tap /Interface/MainMenu/MenuAndroid/RoundButtons/OdnoklassnikiButton\n"
                     "tap /Interface/MainMenu/MenuAndroid/RoundButtons/VKontakteButton\n"
                     "tap /Interface/MainMenu/MenuAndroid/RoundButtons/FacebookButton\n"
                     "tap /Interface/MainMenu/MenuAndroid/RoundButtons/PrivacyButton"),
              "");
    auto links = GameLinks::Load(w.scene.System<engine::Assets>());
    ASSERT_TRUE(links);
    // Comparing the whole list checks order and number too: four taps, four pages, none opened
    // twice.
    EXPECT_EQ(w.OpenedUrls(), (std::vector<std::string>{links->odnoklassniki, links->vkontakte,
                                                        links->facebook, links->privacy}));
    // Unlike the pause dialog's buttons, these play no tap sound.
    EXPECT_EQ(w.Plays("Tap"), 0);
    EXPECT_FALSE(w.prefs().HasPendingChanges());
}

TEST(Dialogs, TheSoundTogglesStoreTheirSetting) {
    FlowWorld w({.levels = Rooms(2, 2)});
    LoadAndWait(w, 2);
    ASSERT_EQ(w.Play("tap /Interface/Inventory/PauseButton\nwait 0.6\n"
                     "tap /Interface/Dialogs/PauseDialog/Sounds/Toggle\n"
                     "tap /Interface/Dialogs/PauseDialog/Music/Toggle"),
              "");
    // The taps go through the real dialog, so this covers the wiring from widget to store, not
    // just the setter.
    EXPECT_EQ(w.prefs().GetInt("AUDIO_SOUND_STATE"), GameManager::AUDIO_STATE_OFF);
    EXPECT_EQ(w.prefs().GetInt("AUDIO_MUSIC_STATE"), GameManager::AUDIO_STATE_OFF);
    EXPECT_FALSE(w.prefs().HasPendingChanges());
    // The setter called directly must also save at once, leaving nothing pending.
    w.game().SetSound(GameManager::AUDIO_STATE_ON);
    EXPECT_EQ(w.prefs().GetInt("AUDIO_SOUND_STATE"), GameManager::AUDIO_STATE_ON);
    EXPECT_FALSE(w.prefs().HasPendingChanges());
}

TEST(Dialogs, TheLastLevelDialogClosesWithItsButton) {
    FlowWorld w;
    w.game().ShowLastDialog();
    // The first wait lets the dialog arrive before its button is tapped, the second lets it slide
    // away before it is checked.
    ASSERT_EQ(w.Play("wait 0.6\ntap /Interface/Dialogs/LastLevelDialog/OkButton\nwait 0.6"), "");
    EXPECT_FALSE(w.Active("/Interface/Dialogs/LastLevelDialog"));
    EXPECT_EQ(w.Alpha("/Interface/BlackHover"), 0);
}

TEST(Dialogs, ATapOnTheDimCoverClosesTheRateDialogAndPostponesRating) {
    FlowWorld w({.levels = Rooms(24, 24)});
    LoadAndWait(w, 24);
    ASSERT_TRUE(w.Active("/Interface/Dialogs/RateUsDialog"));
    // LoadAndWait returns as the dialog begins to slide in, so this tap on the cover comes too
    // early. The wait after it brings the dialog to rest for the next one.
    ASSERT_EQ(w.Play("tap (0, -3.7)\nwait 0.6"), "") << "still sliding in: the tap does nothing";
    EXPECT_TRUE(w.Active("/Interface/Dialogs/RateUsDialog"));
    ASSERT_EQ(w.Play("tap (0, -3.7)\nwait 0.6"), "");
    EXPECT_FALSE(w.Active("/Interface/Dialogs/RateUsDialog"));
    // The same 24 + 20 as the "later" button gives. It would be 64 had both taps postponed the
    // rating.
    EXPECT_EQ(w.prefs().GetInt("RateOnLevel"), 44);
}
