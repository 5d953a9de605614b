// The corridor after the last level: the emblem instead of the arrow, the closing sequence
// played once, the farewell message, and the way back to the menu; leaving a level while its
// congratulation plays.
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "Journal.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Text.h"
#include "game/Core/CorridorController.h"
#include "game/Core/LevelController.h"
#include "game/Help/HelpManager.h"
#include "game/Help/TutorialController.h"

using namespace flowtest;

namespace {
CorridorController* Corridor(FlowWorld& w) {
    return w.Find("/Corridor")->GetComponent<CorridorController>();
}
// The corridor takes taps through its collider, so an enabled collider stands for an unlocked
// corridor.
bool Tappable(FlowWorld& w) {
    return w.Find("/Corridor")->GetComponent<engine::Collider2D>()->enabled();
}
}  // namespace

TEST(Corridor, AfterTheLastLevelItPlaysTheClosingSequenceOnceAndReturnsToTheMenu) {
    // State 1 marks level 100 as open but not yet solved; solving a room raises its state to 2.
    FlowWorld w({.levels = {{100, "Room"}}, .stored = {{"LEVEL100_STATE", 1}}});
    Journal journal;
    journal.Listen();
    w.game().LoadLevel(100);
    ASSERT_TRUE(w.WaitForLevel(100));
    // Opens the room directly, without a tap on its star. The corridor's pictures are chosen at
    // once, but its collider stays off until the congratulation is over.
    w.game().GetCurrentLevel()->OpenRoom();
    EXPECT_FALSE(w.Active("/Corridor/Arrow"));
    EXPECT_TRUE(w.Active("/Corridor/Emblem"));
    EXPECT_FALSE(Tappable(w));
    w.Run(3.5f);
    ASSERT_TRUE(Tappable(w)) << "unlocked by the end of the congratulation";

    // Three taps while the sequence plays start it once.
    ASSERT_EQ(w.Play("tap /Corridor\nwait 0.5\ntap /Corridor\nwait 0.5\ntap /Corridor"), "");
    EXPECT_TRUE(Corridor(w)->braamLocked);
    EXPECT_TRUE(w.Active("/Corridor/Radiance"));
    engine::Transform* emblem = w.Find("/Corridor/Emblem")->transform();
    // One second after the first tap the emblem has reached its final place and size. Had the
    // second or third tap started the sequence again, these values would still be on their way.
    EXPECT_NEAR(emblem->localPosition().y, 0.6f, 1e-4f);
    EXPECT_EQ(emblem->localPosition().z, -16);
    EXPECT_NEAR(emblem->localScale().x, 2, 1e-3f);
    EXPECT_FALSE(w.Active("/Interface/Tutorial/Content")) << "the farewell comes at the end";
    // Together with the second spent on the taps this makes 3.2 seconds from the first tap, enough
    // for the sequence to end and the farewell to open.
    w.Run(2.2f);
    EXPECT_FALSE(w.Active("/Corridor/Emblem"));
    ASSERT_TRUE(w.Active("/Interface/Tutorial/Content"));
    EXPECT_EQ(w.Find("/Interface/Tutorial/Content/Message")->GetComponent<engine::Text>()->text,
              "You’ve opened all one hundred doors! Thank you for playing Keyhole.");
    EXPECT_EQ(GameManager::CurrentLevelId(), 100) << "the player reads it first";

    // Dismissing the message goes back to the menu; the sequence never played twice.
    ASSERT_EQ(w.Play("wait 0.4\ntap /Interface/Tutorial/Content/ContinueButton"), "");
    ASSERT_TRUE(w.WaitForMenu());
    EXPECT_EQ(journal.Count("ShowMenu"), 1);
    // Solving room 100 opens 101 in the store although there is no such room, and ContinueGame
    // answers that with the last-level dialog.
    EXPECT_EQ(w.prefs().GetInt("LEVEL101_STATE"), 1);
    w.game().ContinueGame();
    EXPECT_TRUE(w.Active("/Interface/Dialogs/LastLevelDialog")) << "every level has been passed";
}

TEST(Corridor, OnceTheMenuIsBackTheCorridorIsAsItWasBeforeTheClosingSequence) {
    // Room 99 is there for the last part, which needs a corridor that is not the final one.
    FlowWorld w({.levels = {{99, "Room"}, {100, "Room"}}, .stored = {{"LEVEL100_STATE", 1}}});
    engine::Transform* emblem = w.Find("/Corridor/Emblem")->transform();
    engine::Transform* radiance = w.Find("/Corridor/Radiance")->transform();
    // The resting position and scale are recorded before anything plays, so the test holds even if
    // the scene's layout changes. The corridor object outlives the levels, which keeps both
    // transforms valid through the rounds.
    const engine::Vec3 emblemAt = emblem->localPosition(), emblemScale = emblem->localScale();
    ASSERT_FALSE(w.Active("/Corridor/Radiance"));

    // The finale, twice: the second replay of room 100 plays it again, whole.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        w.game().LoadLevel(100);
        ASSERT_TRUE(w.WaitForLevel(100));
        EXPECT_FALSE(w.Active("/Corridor/Radiance"));
        ASSERT_EQ(w.Play("tap /SceneHolder/Level100/Solve\nwait 3.5\ntap /Corridor\nwait 1"), "");
        // Without this check a tap that missed would let the restoration checks below pass with
        // nothing to restore.
        ASSERT_TRUE(Corridor(w)->braamLocked) << "the corridor took the tap";
        EXPECT_TRUE(w.Active("/Corridor/Radiance"));
        ASSERT_EQ(w.Play("wait until active /Interface/Tutorial/Content timeout 4\nwait 0.4\n"
                         "tap /Interface/Tutorial/Content/ContinueButton"),
                  "");
        ASSERT_TRUE(w.WaitForMenu());
        // The lock has to be released along with the pictures, or the second round's tap would be
        // refused.
        EXPECT_FALSE(Corridor(w)->braamLocked);
        EXPECT_FALSE(w.Active("/Corridor/Radiance")) << "no radiance behind later corridors";
        EXPECT_EQ(emblem->localPosition(), emblemAt);
        EXPECT_EQ(emblem->localScale(), emblemScale);
        // The angle is checked as well as the visibility, so that a later showing starts from the
        // same rotation.
        EXPECT_EQ(radiance->localEulerAngles().z, 0);
    }

    // A later corridor shows no trace of it.
    w.game().LoadLevel(99);
    ASSERT_TRUE(w.WaitForLevel(99));
    w.game().GetCurrentLevel()->OpenRoom();
    w.Run(0.5f);
    EXPECT_TRUE(w.Active("/Corridor/Arrow"));
    EXPECT_FALSE(w.Active("/Corridor/Emblem"));
    EXPECT_FALSE(w.Active("/Corridor/Radiance"));
}

TEST(Corridor, LeavingInTheMiddleOfTheClosingSequenceStopsItAndRestoresTheCorridor) {
    FlowWorld w({.levels = {{100, "Room"}}, .stored = {{"LEVEL100_STATE", 1}}});
    const engine::Vec3 emblemScale = w.Find("/Corridor/Emblem")->transform()->localScale();
    w.game().LoadLevel(100);
    ASSERT_TRUE(w.WaitForLevel(100));
    // The pause button is tapped half a second into the sequence and the menu button 0.6 seconds
    // later, once the dialog has slid in. That is about 1.1 seconds after the corridor tap, well
    // before the farewell is due.
    ASSERT_EQ(w.Play("tap /SceneHolder/Level100/Solve\nwait 3.5\ntap /Corridor\nwait 0.5\n"
                     "tap /Interface/Inventory/PauseButton\nwait 0.6\n"
                     "tap /Interface/Dialogs/PauseDialog/MenuButton"),
              "");
    ASSERT_TRUE(w.WaitForMenu());
    // Four more seconds carry the test past the moment the farewell would have opened, so a
    // sequence still running behind the menu would show itself.
    w.Run(4);
    EXPECT_FALSE(w.Active("/Interface/Tutorial/Content")) << "no farewell over the menu";
    EXPECT_FALSE(w.Active("/Corridor/Radiance"));
    EXPECT_EQ(w.Find("/Corridor/Emblem")->transform()->localScale(), emblemScale);
    EXPECT_FALSE(Corridor(w)->braamLocked);
}

TEST(Corridor, TheClosingSequenceEndsAWalkthroughSoTheWayBackIsNotLost) {
    FlowWorld w({.levels = {{100, "RoomWithHelp"}}, .stored = {{"LEVEL100_STATE", 1}}});
    w.game().LoadLevel(100);
    ASSERT_TRUE(w.WaitForLevel(100));
    // Help mode is reached by restarting a level that is already running, hence the two waits for
    // the same level.
    w.game().RestartLevelInHelpMode();
    ASSERT_TRUE(w.WaitForLevel(100));
    ASSERT_TRUE(HelpManager::Instance()->HelpVisible());
    // The star is the walkthrough's touch point; solving the room ends the walkthrough's last
    // frame, as a room's own script does, but help mode stays on until the level is left.
    ASSERT_EQ(w.Play("tap /SceneHolder/Level100/Solve"), "");
    HelpManager::Instance()->SwitchToNextFrame();
    w.Run(3.5f);
    ASSERT_EQ(w.Play("tap /Corridor"), "");
    EXPECT_TRUE(Corridor(w)->braamLocked);
    w.Run(3.3f);
    // The sequence has to switch help off before its message opens, because dismissing that
    // message is what leads to the menu.
    EXPECT_FALSE(HelpManager::Instance()->HelpVisible());
    ASSERT_TRUE(w.Active("/Interface/Tutorial/Content"));
    // Hides the message directly instead of tapping its button; the return to the menu follows
    // from the message being hidden.
    w.Find("/Interface/Tutorial")->GetComponent<TutorialController>()->HideMessage();
    EXPECT_TRUE(w.WaitForMenu());
}

TEST(Corridor, LeavingToTheMenuWhileTheSplashPlaysRunsItOutAndUnlocksTheCorridor) {
    FlowWorld w({.levels = Rooms(5, 5)});
    Journal journal;
    journal.Listen();
    w.game().LoadLevel(5);
    ASSERT_TRUE(w.WaitForLevel(5));
    w.game().GetCurrentLevel()->OpenRoom();
    w.Run(1.2f);  // the door has faded, the congratulation has begun
    ASSERT_EQ(journal.Count("completed 5"), 1);
    EXPECT_EQ(journal.Count("congratulated"), 0);
    w.game().ShowMainMenu();
    w.Run(0.55f);  // the menu cover is opaque: the splash runs out at once
    EXPECT_EQ(journal.Count("congratulated"), 1);
    // The unlocking hangs on the end of the congratulation, so cutting the splash short must still
    // deliver it. A corridor left locked here would stay so.
    EXPECT_TRUE(Tappable(w));
    ASSERT_TRUE(w.WaitForMenu());
    EXPECT_TRUE(w.Active("/Corridor")) << "the corridor stays until the next level's cover";
    // Runs past the splash's natural end: having been run out early, it must not report the
    // congratulation a second time.
    w.Run(3);
    EXPECT_EQ(journal.Count("congratulated"), 1);
}

TEST(Corridor, ThePlayScriptOfTheFinale) {
    FlowWorld w({.levels = {{100, "Room"}}, .stored = {{"LEVEL100_STATE", 1}}});
    // An empty result means that each step of the script succeeded; otherwise the text describes
    // the failure.
    EXPECT_EQ(w.PlayFile("finale.kh"), "");
    // In the menu no level is current, which is expressed as an empty optional rather than a
    // number.
    EXPECT_EQ(GameManager::CurrentLevelId(), std::nullopt);
}
