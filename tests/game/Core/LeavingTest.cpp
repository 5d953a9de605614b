// A room whose door has opened counts as completed when the player leaves it before the door has
// faded (Skip, Menu or Restart from the pause dialog): its state and the next level's are
// stored, "ChangeLevelState" is raised, and no celebration plays over the leaving.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FlowWorld.h"
#include "Journal.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "game/Core/LevelsManager.h"

using namespace flowtest;

namespace {
struct LeaveCase {
    const char* what;
    const char* button;  // of the pause dialog
};
}  // namespace

TEST(Leaving, ARoomLeftWhileItsDoorFadesCountsAsCompleted) {
    const LeaveCase cases[] = {
        {"skip", "SkipButton"},
        {"menu", "MenuButton"},
        {"restart", "RestartButton"},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        FlowWorld w({.levels = Rooms(1, 2)});
        w.ads.notReady = {AdType::RewardedVideo};  // Skip skips at once
        w.game().LoadLevel(1);
        ASSERT_TRUE(w.WaitForLevel(1));
        Journal journal;
        journal.Listen();
        // The puzzle is solved, and within the door's one-second fade the player leaves.
        ASSERT_EQ(w.Play(std::string("tap /SceneHolder/Level001/Solve\n"
                                     "tap /Interface/Inventory/PauseButton\nwait 0.3\n"
                                     "tap /Interface/Dialogs/PauseDialog/") +
                         c.button),
                  "");
        EXPECT_EQ(w.prefs().GetInt("LEVEL001_STATE"), 2);
        EXPECT_EQ(w.prefs().GetInt("LEVEL002_STATE"), 1);
        EXPECT_FALSE(w.prefs().HasPendingChanges());
        EXPECT_EQ(journal.Count("completed 1"), 1);
        EXPECT_EQ(journal.Count("changed 1"), 1);
        EXPECT_EQ(journal.Count("changed 2"), 1);

        // Whatever the door's fade does later, the level is recorded once and nobody cheers.
        w.Run(2.5f);
        EXPECT_EQ(journal.Count("completed 1"), 1);
        EXPECT_EQ(w.Plays("Applauds"), 0);
        EXPECT_EQ(journal.Count("congratulated"), 0);
        EXPECT_TRUE(
            w.Find("/Interface/Splash")->GetComponent<engine::Animator>()->IsInState(0, "Idle"));
    }
}

TEST(Leaving, ARoomLeftAfterItsDoorHasFadedIsCompletedOnceWithItsCelebration) {
    FlowWorld w({.levels = Rooms(1, 2)});
    w.game().LoadLevel(1);
    ASSERT_TRUE(w.WaitForLevel(1));
    Journal journal;
    journal.Listen();
    ASSERT_EQ(w.Play("tap /SceneHolder/Level001/Solve\nwait 1.2\n"
                     "tap /Interface/Inventory/PauseButton\nwait 0.6\n"
                     "tap /Interface/Dialogs/PauseDialog/MenuButton"),
              "");
    ASSERT_TRUE(w.WaitForMenu());
    EXPECT_EQ(journal.Count("completed 1"), 1);
    EXPECT_EQ(w.Plays("Applauds"), 1);
    EXPECT_EQ(w.prefs().GetInt("LEVEL001_STATE"), 2);
}

TEST(Leaving, TheMenuLetsGoOfTheRoomsTemplate) {
    FlowWorld w({.levels = Rooms(1, 2)});
    auto& assets = w.scene.System<engine::Assets>();
    w.game().LoadLevel(1);
    ASSERT_TRUE(w.WaitForLevel(1));
    EXPECT_NE(assets.FindLoaded(LevelsManager::LevelPath(1)), nullptr) << "kept for a restart";
    w.game().ShowMainMenu();
    ASSERT_TRUE(w.WaitForMenu());
    // The loader's worker drops its own copy of the file a moment after handing it over.
    const auto released = [&] {
        for (int i = 0; i < 400; ++i) {
            if (!assets.FindLoaded(LevelsManager::LevelPath(1))) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    };
    EXPECT_TRUE(released());
    // The room comes back from its file as before.
    w.game().LoadLevel(1);
    EXPECT_TRUE(w.WaitForLevel(1));
}
