// A level that cannot be built (no template yet, or one without a level at its root) must not
// leave the player in front of an opaque cover: the game says which file and goes back to the menu.
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "Journal.h"
#include "engine/ui/Text.h"
#include "game/Core/LevelController.h"

using namespace flowtest;

namespace {
bool Logged(const FlowWorld& w, const std::string& text) {
    for (const auto& line : w.logLines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}
}  // namespace

TEST(MissingLevel, AMissingTemplateIsLoggedAndTheMenuComesBack) {
    FlowWorld w;  // no level templates at all
    Journal journal;
    journal.Listen();
    ASSERT_EQ(w.Play("tap /Interface/MainMenu/MenuAndroid/ContinueButton"), "");
    ASSERT_TRUE(w.WaitForMenu());
    EXPECT_TRUE(Logged(w, "Levels/Level001")) << "the log names the missing template";
    EXPECT_EQ(GameManager::CurrentLevelId(), std::nullopt);
    EXPECT_FALSE(w.Active("/Interface/Inventory"));
    EXPECT_EQ(journal.Count("ShowMenu"), 1);
    EXPECT_EQ(journal.Only("started"), std::vector<std::string>{});
    // The menu works again.
    ASSERT_EQ(w.Play("tap /Interface/MainMenu/MenuAndroid/RoundButtons/LanguageButton"), "");
    EXPECT_EQ(w.prefs().GetString("lang"), "ru");
}

TEST(MissingLevel, TheCorridorIntoAMissingLevelLeadsBackToTheMenuToo) {
    FlowWorld w({.levels = Rooms(41, 41)});
    w.game().LoadLevel(41);
    ASSERT_TRUE(w.WaitForLevel(41));
    w.SolveAndCelebrate();
    ASSERT_EQ(w.Play("tap /Corridor"), "");
    ASSERT_TRUE(w.WaitForMenu());
    EXPECT_TRUE(Logged(w, "Levels/Level042"));
    EXPECT_FALSE(w.Active("/Corridor"));
    EXPECT_EQ(w.prefs().GetInt("LEVEL042_STATE"), 1) << "progress is kept";
}

TEST(MissingLevel, ATemplateWithoutALevelAtItsRootIsRefusedTheSameWay) {
    FlowWorld w({.levels = {{66, "NoController"}}});
    w.game().LoadLevel(66);
    ASSERT_TRUE(w.WaitForMenu());
    EXPECT_TRUE(Logged(w, "Levels/Level066"));
    EXPECT_EQ(w.scene.Find("/SceneHolder/Level066"), nullptr) << "the half level is gone";
    EXPECT_EQ(w.scene.Find("Level066"), nullptr);
}

TEST(MissingLevel, ThePlayerIsToldInAShortNoticeOnTheMenuInEitherLanguage) {
    struct Case {
        const char* lang;
        const char* text;
    };
    const Case cases[] = {
        {"en-US", "This room could not be opened. Please pick another one."},
        {"ru", "Эту комнату не удалось открыть. Выберите другую."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        FlowWorld w({.storedTexts = {{"lang", c.lang}}});
        const char* const NOTICE = "/Interface/MainMenu/Notice/Panel";
        EXPECT_FALSE(w.Active(NOTICE));
        ASSERT_EQ(w.Play("tap /Interface/MainMenu/MenuAndroid/ContinueButton"), "");
        ASSERT_TRUE(w.WaitForMenu());
        ASSERT_TRUE(w.Active(NOTICE));
        EXPECT_EQ(
            w.Find("/Interface/MainMenu/Notice/Panel/Text")->GetComponent<engine::Text>()->text,
            c.text);
        w.Run(4.5f);
        EXPECT_FALSE(w.Active(NOTICE)) << "it goes by itself";

        // A tap closes it at once, and the menu under it answers again.
        ASSERT_EQ(w.Play("tap /Interface/MainMenu/MenuAndroid/ContinueButton"), "");
        ASSERT_TRUE(w.WaitForMenu());
        ASSERT_EQ(w.Play("tap /Interface/MainMenu/Notice/Panel"), "");
        EXPECT_FALSE(w.Active(NOTICE));
    }
}

// A broken walkthrough costs the room its help, not the room: it loads and plays as a room
// without a walkthrough does, and the log says why.
TEST(MissingLevel, ARoomWithABrokenWalkthroughLoadsWithoutHelp) {
    FlowWorld w({.levels = {{4, "RoomWithBrokenHelp"}}});
    w.game().LoadLevel(4);
    ASSERT_TRUE(w.WaitForLevel(4));
    ASSERT_TRUE(w.game().currentLevel);
    EXPECT_EQ(w.game().currentLevel->helpController, nullptr);
    EXPECT_TRUE(Logged(w, "Help/Broken")) << "the log names the walkthrough";
    EXPECT_TRUE(Logged(w, "level 4 has no usable walkthrough; it plays without help"));
    ASSERT_EQ(w.Play("tap /Interface/Inventory/HelpButton\nwait 0.6"), "");
    EXPECT_TRUE(w.Active("/Interface/Dialogs/HelpDialog/TabNoHelp"));
    EXPECT_FALSE(w.Active("/Interface/Dialogs/HelpDialog/TabAds"));
    w.SolveAndCelebrate();
    EXPECT_EQ(w.prefs().GetInt("LEVEL004_STATE"), 2);
}
