// No dialog is ever up under the walkthrough's filter: every dialog that can open in help mode
// (pause, the skip confirmation, help, rating, the last level, the bare cover of the consent and
// the achievements) suspends help while it is up, its buttons answer, and the walkthrough comes
// back when the last dialog has gone, also when one dialog opens as another closes.
#include <gtest/gtest.h>

#include <functional>

#include "FlowWorld.h"
#include "Journal.h"
#include "game/Help/HelpManager.h"
#include "game/Input/ExtendedInputModule.h"

using namespace flowtest;

namespace {
using Mode = ExtendedInputModule::Mode;

Mode Filter() {
    return HelpManager::Instance()->inputModule->inputFilterMode;
}

// Level `id` in help mode, its walkthrough on its first frame.
void EnterHelp(FlowWorld& w, int id) {
    w.game().LoadLevel(id);
    ASSERT_TRUE(w.WaitForLevel(id));
    w.game().RestartLevelInHelpMode();
    ASSERT_TRUE(w.WaitForLevel(id));
    ASSERT_TRUE(HelpManager::Instance()->HelpVisible());
    ASSERT_EQ(Filter(), Mode::Help);
}

struct DialogCase {
    const char* what;
    const char* dialog;                    // the path of what comes up
    std::function<void(FlowWorld&)> open;  // by code where no touch can open it in help mode
    const char* openScript;                // or by the player's taps
    const char* closeScript;               // the taps that close it
};
}  // namespace

TEST(HelpDialogs, EveryDialogInHelpModeSuspendsTheWalkthroughAndAnswersItsButtons) {
    const DialogCase cases[] = {
        {"pause", "/Interface/Dialogs/PauseDialog", nullptr, "tap /Interface/Inventory/PauseButton",
         "tap /Interface/Dialogs/PauseDialog/ContinueButton"},
        // The pause dialog closes first, then the confirmation opens: help stays away.
        {"pause, skip, cancel", "/Interface/Dialogs/RewardedDialog", nullptr,
         "tap /Interface/Inventory/PauseButton\nwait 0.6\n"
         "tap /Interface/Dialogs/PauseDialog/SkipButton",
         "tap /Interface/Dialogs/RewardedDialog/CancelButton"},
        {"help", "/Interface/Dialogs/HelpDialog", [](FlowWorld& w) { w.game().ShowHelpDialog(); },
         nullptr, "tap /Interface/Dialogs/HelpDialog/ContinueButton"},
        {"rating", "/Interface/Dialogs/RateUsDialog",
         [](FlowWorld& w) { w.game().ShowRateDialog(); }, nullptr,
         "tap /Interface/Dialogs/RateUsDialog/LaterButton"},
        {"last level", "/Interface/Dialogs/LastLevelDialog",
         [](FlowWorld& w) { w.game().ShowLastDialog(); }, nullptr,
         "tap /Interface/Dialogs/LastLevelDialog/OkButton"},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.what);
        FlowWorld w({.levels = {{5, "RoomWithHelp"}, {6, "Room"}}});
        EnterHelp(w, 5);
        if (c.open) c.open(w);
        if (c.openScript) {
            ASSERT_EQ(w.Play(c.openScript), "");
        }
        ASSERT_EQ(w.Play("wait 0.6"), "");
        ASSERT_TRUE(w.Active(c.dialog));
        EXPECT_EQ(Filter(), Mode::Normal) << "no filter under a dialog";
        EXPECT_TRUE(HelpManager::Instance()->hidden());

        ASSERT_EQ(w.Play(std::string(c.closeScript) + "\nwait 0.6"), "");
        EXPECT_FALSE(w.Active(c.dialog)) << "its button answered";
        EXPECT_FALSE(w.Active("/Interface/Dialogs/PauseDialog"));
        EXPECT_EQ(Filter(), Mode::Help) << "the walkthrough is back";
        EXPECT_FALSE(HelpManager::Instance()->hidden());
        // And the way through it still works: the star opens the room.
        ASSERT_EQ(w.Play("tap /SceneHolder/Level005/Solve\nwait 1.1"), "");
        EXPECT_EQ(w.prefs().GetInt("LEVEL005_STATE"), 2);
    }
}

TEST(HelpDialogs, TheSkipConfirmationInHelpModeSkipsWhenWatched) {
    FlowWorld w({.levels = {{5, "RoomWithHelp"}, {6, "Room"}}});
    EnterHelp(w, 5);
    EXPECT_EQ(w.PlayFile("help_pause_skip.kh"), "");
    EXPECT_FALSE(HelpManager::Instance()->HelpVisible());
    EXPECT_EQ(Filter(), Mode::Normal);
}

TEST(HelpDialogs, SkippingTheLastLevelInHelpModeLeavesTheLastLevelDialogAnswerable) {
    FlowWorld w({.levels = {{100, "RoomWithHelp"}}, .stored = {{"LEVEL100_STATE", 1}}});
    w.ads.notReady = {AdType::RewardedVideo};  // Skip goes straight to the last-level dialog
    EnterHelp(w, 100);
    ASSERT_EQ(w.Play("tap /Interface/Inventory/PauseButton\nwait 0.6\n"
                     "tap /Interface/Dialogs/PauseDialog/SkipButton\nwait 0.6\n"
                     "expect active /Interface/Dialogs/LastLevelDialog\n"
                     "tap /Interface/Dialogs/LastLevelDialog/OkButton\nwait 0.6\n"
                     "expect inactive /Interface/Dialogs/LastLevelDialog\n"
                     "tap /SceneHolder/Level100/Solve\n"
                     "wait until key LEVEL100_STATE == 2 timeout 2"),
              "");
    EXPECT_EQ(Filter(), Mode::Help);
}

TEST(HelpDialogs, TheBareCoverOfTheConsentAndTheAchievementsSuspendsHelpToo) {
    FlowWorld w({.levels = {{5, "RoomWithHelp"}}});
    EnterHelp(w, 5);
    w.game().ShowHover();
    EXPECT_EQ(Filter(), Mode::Normal);
    w.game().ShowPauseDialog();
    w.game().HidePauseDialog();
    EXPECT_EQ(Filter(), Mode::Normal) << "the cover is still up";
    w.game().HideHover();
    EXPECT_EQ(Filter(), Mode::Help);
}
