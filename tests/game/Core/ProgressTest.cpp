// The stored progress: what completing and skipping a level write and announce, and where
// "continue" leads.
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "Journal.h"
#include "engine/ui/Text.h"
#include "game/Core/LevelController.h"
#include "game/UI/LevelButton.h"
#include "game/UI/MainMenuController.h"

using namespace flowtest;

namespace {
// Stored states for a run of completed levels, both ends included: Completed(1, 5) gives the keys
// of levels 1 to 5 the value 2.
std::map<std::string, int> Completed(int first, int last) {
    std::map<std::string, int> stored;
    for (int id = first; id <= last; ++id) stored[GameManager::LevelStateKey(id)] = 2;
    return stored;
}

std::string ContinueCaption(FlowWorld& w) {
    return w.Find("/Interface/MainMenu/MenuAndroid/ContinueButton/Text")
        ->GetComponent<engine::Text>()
        ->text;
}
}  // namespace

// One completion: `before` is the store the game starts with, `after` lists the entries to check
// once CompleteLevel returns, and `announced` holds the expected "changed" entries in order. A key
// absent from `after` is not checked.
struct CompletionCase {
    const char* what;
    int level;
    std::map<std::string, int> before;
    std::map<std::string, int> after;
    std::vector<std::string> announced;
};

TEST(Progress, CompletingALevelStoresItAndOpensTheNextOnce) {
    // The next level is raised to 1 only when it has no state yet. With level 4 completed, a 2 or
    // an unknown 7 stored for level 5 stays as it is and only "changed 4" is announced. Level 100
    // follows the same rule and writes a 1 for level 101, which has no room.
    const CompletionCase cases[] = {
        {"first level, fresh install",
         1,
         {},
         {{"LEVEL001_STATE", 2}, {"LEVEL002_STATE", 1}},
         {"changed 1", "changed 2"}},
        {"again, the next already open",
         1,
         {{"LEVEL001_STATE", 2}, {"LEVEL002_STATE", 1}},
         {{"LEVEL001_STATE", 2}, {"LEVEL002_STATE", 1}},
         {"changed 1"}},
        {"the next already completed",
         4,
         {{"LEVEL004_STATE", 1}, {"LEVEL005_STATE", 2}},
         {{"LEVEL004_STATE", 2}, {"LEVEL005_STATE", 2}},
         {"changed 4"}},
        {"an unknown stored value counts as open",
         4,
         {{"LEVEL004_STATE", 1}, {"LEVEL005_STATE", 7}},
         {{"LEVEL004_STATE", 2}, {"LEVEL005_STATE", 7}},
         {"changed 4"}},
        {"the last level writes the entry past it",
         100,
         {{"LEVEL100_STATE", 1}},
         {{"LEVEL100_STATE", 2}, {"LEVEL101_STATE", 1}},
         {"changed 100", "changed 101"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlowWorld w({.levels = {{c.level, "Room"}}, .stored = c.before});
        w.game().LoadLevel(c.level);
        ASSERT_TRUE(w.WaitForLevel(c.level));
        Journal journal;
        // Listening starts after the level has loaded, so the journal holds only what
        // CompleteLevel announces.
        journal.Listen();
        w.game().CompleteLevel();
        for (const auto& [key, value] : c.after) EXPECT_EQ(w.prefs().GetInt(key), value) << key;
        EXPECT_EQ(journal.Only("changed"), c.announced);
        // The completion is announced before its "ChangeLevelState".
        ASSERT_FALSE(journal.entries.empty());
        // The first entry of the whole journal is compared, so any "changed" sent before the
        // completion would fail here.
        EXPECT_EQ(journal.entries.front(), "completed " + std::to_string(c.level));
        EXPECT_FALSE(w.prefs().HasPendingChanges()) << "saved before returning";
    }
}

TEST(Progress, TheFirstMenuButtonOffersANewGameUntilLevelTwoIsOpen) {
    FlowWorld w({.levels = Rooms(1, 2)});
    EXPECT_EQ(ContinueCaption(w), "New Game");
    w.game().LoadLevel(1);
    ASSERT_TRUE(w.WaitForLevel(1));
    w.game().CompleteLevel();
    w.game().ShowMainMenu();
    ASSERT_TRUE(w.WaitForMenu());
    w.game().ChangeLanguage();  // the caption is relabelled whenever the language changes
    // The first change leaves the menu in the other language; the second brings it back to
    // English, which the expected caption is in.
    w.game().ChangeLanguage();
    EXPECT_EQ(ContinueCaption(w), "Continue");
}

TEST(Progress, SkippingOpensTheNextLevelAndLeavesTheSkippedOneAsItWas) {
    FlowWorld w({.levels = Rooms(10, 11), .stored = {{"LEVEL010_STATE", 1}}});
    w.game().LoadLevel(10);
    ASSERT_TRUE(w.WaitForLevel(10));
    Journal journal;
    journal.Listen();
    w.game().SkipLevel();
    EXPECT_EQ(w.prefs().GetInt("LEVEL011_STATE"), 1);
    EXPECT_EQ(w.prefs().GetInt("LEVEL010_STATE"), 1) << "a skipped level shows no completion";
    EXPECT_FALSE(w.prefs().HasPendingChanges());
    // The whole journal is compared, not one kind of entry, so a "completed 10" sent by the skip
    // would fail the test too.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"skipped 10", "changed 11"}));
    ASSERT_TRUE(w.WaitForLevel(11));

    // Skipping into a level that is already open announces nothing.
    journal.entries.clear();
    // Level 11 has been stored as 1 since the first skip, so this second skip finds nothing to
    // raise.
    w.game().LoadLevel(10);
    ASSERT_TRUE(w.WaitForLevel(10));
    w.game().SkipLevel();
    EXPECT_EQ(journal.Only("changed"), std::vector<std::string>{});
    ASSERT_TRUE(w.WaitForLevel(11));
}

TEST(Progress, SkippingTheLastLevelShowsTheLastLevelDialogAndStoresNothing) {
    FlowWorld w({.levels = {{100, "Room"}}, .stored = {{"LEVEL100_STATE", 1}}});
    w.game().LoadLevel(100);
    ASSERT_TRUE(w.WaitForLevel(100));
    Journal journal;
    journal.Listen();
    w.game().SkipLevel();
    EXPECT_TRUE(w.Active("/Interface/Dialogs/LastLevelDialog"));
    EXPECT_EQ(w.prefs().GetInt("LEVEL100_STATE"), 1);
    // HasKey tells an entry that was never written from one stored as zero, which reading the
    // number might not.
    EXPECT_FALSE(w.prefs().HasKey("LEVEL101_STATE"));
    EXPECT_FALSE(w.prefs().HasPendingChanges());
    EXPECT_TRUE(journal.entries.empty());
    // Leaves time for a level change to show itself, so that the next check does not pass merely
    // because a load has yet to begin.
    w.Run(1);
    EXPECT_EQ(GameManager::CurrentLevelId(), 100) << "the level stays";
}

struct ContinueCase {
    const char* what;
    std::map<std::string, int> stored;
    // Zero is free to mean the dialog because level ids start at 1.
    int expectedLevel;  // 0: the last-level dialog
};

TEST(Progress, ContinueTakesTheHighestOpenLevel) {
    auto upTo5 = Completed(1, 5);
    upTo5["LEVEL006_STATE"] = 1;
    auto upTo99 = Completed(1, 99);
    upTo99["LEVEL100_STATE"] = 1;
    // The store as it stands after the last level was completed: 1 to 100 hold 2, and 101 holds
    // the 1 that completing level 100 writes.
    auto all = Completed(1, 100);
    all["LEVEL101_STATE"] = 1;
    // The highest level with state 1 wins, not the first: with levels 1, 2 and 3 stored as 1, 2
    // and 1, the skipped level 1 is passed over and 3 is loaded. When the highest open entry is
    // 101 there is no room to load, so the dialog is expected.
    const ContinueCase cases[] = {
        {"a fresh install", {}, 1},
        {"levels 1 to 5 completed", upTo5, 6},
        {"level 100 reached", upTo99, 100},
        {"a skipped level below a completed one",
         {{"LEVEL001_STATE", 1}, {"LEVEL002_STATE", 2}, {"LEVEL003_STATE", 1}},
         3},
        {"every level passed", all, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the rooms the cases expect have templates, so choosing any other level cannot end
        // in a loaded room.
        FlowWorld w(
            {.levels = {{1, "Room"}, {3, "Room"}, {6, "Room"}, {100, "Room"}}, .stored = c.stored});
        w.game().ContinueGame();
        EXPECT_EQ(w.Plays("Tap"), 1);
        if (c.expectedLevel) {
            EXPECT_TRUE(w.WaitForLevel(c.expectedLevel));
        } else {
            EXPECT_TRUE(w.Active("/Interface/Dialogs/LastLevelDialog"));
            w.Run(1);
            EXPECT_EQ(GameManager::CurrentLevelId(), std::nullopt);
            EXPECT_TRUE(w.Active("/Interface/MainMenu"));
        }
    }
}

TEST(Progress, RestartBuildsTheSameLevelAgainAndDoesNothingBeforeAnyLevel) {
    FlowWorld w({.levels = Rooms(3, 3)});
    // Both restarts are called from the menu, where there is no level to rebuild; the second must
    // not show a rewarded video either.
    w.game().RestartLevel();
    w.game().RestartLevelInHelpMode();
    w.Run(1);
    EXPECT_EQ(GameManager::CurrentLevelId(), std::nullopt);
    EXPECT_TRUE(w.ads.calls.empty() || w.ads.Count("Show RewardedVideo") == 0);

    w.game().LoadLevel(3);
    ASSERT_TRUE(w.WaitForLevel(3));
    LevelController* first = w.game().GetCurrentLevel();
    first->OpenRoom();
    // Restarts while the first room is still opening, so that an opening carried over to the new
    // room would show up in the checks below.
    w.Run(0.2f);
    w.game().RestartLevel();
    ASSERT_TRUE(w.WaitForLevel(3));
    LevelController* second = w.game().GetCurrentLevel();
    EXPECT_NE(second, nullptr);
    // The closed state is what shows that the room was rebuilt. Comparing the two pointers would
    // prove less, as a new object can be given the address of a destroyed one.
    EXPECT_FALSE(second->roomOpened) << "a new room, closed again";
    EXPECT_FALSE(w.Active("/Corridor"));
}

TEST(Progress, FailingALevelIsAnnouncedOnlyInALevel) {
    FlowWorld w({.levels = Rooms(2, 2)});
    Journal journal;
    journal.Listen();
    // Called from the menu first, with the journal already listening, so an announcement without a
    // level would be recorded.
    w.game().FailLevel();
    EXPECT_TRUE(journal.Only("failed").empty());
    w.game().LoadLevel(2);
    ASSERT_TRUE(w.WaitForLevel(2));
    w.game().FailLevel();
    EXPECT_EQ(journal.Only("failed"), std::vector<std::string>{"failed 2"});
}

TEST(Progress, TheLevelButtonsFollowTheStoredStates) {
    FlowWorld w({.levels = Rooms(1, 2)});
    // Finds a level's button by its path, with the id padded to three digits: 2 becomes Level002.
    // Gives null when the object or its LevelButton is missing, and looks it up anew on each call,
    // so no pointer is kept across level changes.
    auto button = [&w](int id) {
        char path[96];
        std::snprintf(path, sizeof path,
                      "/Interface/MainMenu/MenuLevels/ScrollView/Content/Level%03d", id);
        engine::GameObject* o = w.Find(path);
        return o ? o->GetComponent<LevelButton>() : nullptr;
    };
    ASSERT_NE(button(1), nullptr) << "the list is built at start-up, after level 1 was opened";
    EXPECT_EQ(button(1)->state, LevelButton::STATE_OPENED);
    EXPECT_EQ(button(2)->state, LevelButton::STATE_CLOSED);
    MainMenuController::Instance()->ShowLevelsSubmenu();  // the buttons' first frame
    w.Run(0.6f);

    // Completing a level redraws its button and the next one's.
    w.game().LoadLevel(1);
    ASSERT_TRUE(w.WaitForLevel(1));
    w.game().CompleteLevel();
    // No frame is stepped after CompleteLevel, so both buttons must have taken their new state by
    // the time it returns.
    EXPECT_EQ(button(1)->state, LevelButton::STATE_COMPLETED);
    EXPECT_EQ(button(2)->state, LevelButton::STATE_OPENED);

    // A state written behind the buttons' back shows once they are told to re-read.
    w.game().ShowMainMenu();
    ASSERT_TRUE(w.WaitForMenu());
    w.prefs().SetInt("LEVEL050_STATE", 2);
    // Writing to the store directly announces no change, so the button still shows its old state;
    // this makes sure that the update below is what changes it.
    EXPECT_EQ(button(50)->state, LevelButton::STATE_CLOSED);
    w.game().UpdateLevelButtons();
    EXPECT_EQ(button(50)->state, LevelButton::STATE_COMPLETED);
}
