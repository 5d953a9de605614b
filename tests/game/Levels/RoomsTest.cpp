// The rooms together on the real game: a new player's road through the first rooms and back to
// the menu, rooms 008-011 from the level list through their corridors, and the rooms' own texts beside the shared ones. Each room's scripts and C++ tests sit
// in its folder (game/Levels/LevelNNN/tests) and are found by the build.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RoomsWorld.h"
#include "engine/core/Log.h"
#include "engine/platform/TextCatalog.h"
#include "game/UI/LevelButton.h"

using namespace roomstest;

TEST(FreshStore, NewGameThroughTheFirstSevenRoomsAndBackToTheMenu) {
    RoomsOptions options;
    options.ads = true;  // as a player gets them: the first interstitial comes before room 007
    RoomsWorld w(options);
    EXPECT_EQ(w.PlayFile("FreshStore.kh"), "");
    for (int id = 1; id <= 7; ++id) EXPECT_EQ(w.prefs().GetInt(GameManager::LevelStateKey(id)), 2);
    std::map<int, int> shown;
    for (LevelButton* button : w.scene.FindObjectsOfType<LevelButton>(true))
        shown[button->id] = button->state;
    EXPECT_EQ(shown[7], LevelButton::STATE_COMPLETED);
    EXPECT_EQ(shown[8], LevelButton::STATE_OPENED);
    EXPECT_EQ(shown[9], LevelButton::STATE_CLOSED);
}

// Rooms 008 to 011 as a player meets them: room 008 from its button in the level list, each next
// room from the corridor of the one before; back in the menu, room 012 is open.
TEST(Road, RoomsEightToElevenFromTheLevelListAndThroughTheirCorridors) {
    RoomsOptions options = RoomsWorld::PlayerAt(8);
    options.ads = true;  // as a player gets them: interstitials before rooms 008 and 011
    RoomsWorld w(options);
    EXPECT_EQ(w.PlayFile("Road008.kh"), "");
    for (int id = 8; id <= 11; ++id) EXPECT_EQ(w.prefs().GetInt(GameManager::LevelStateKey(id)), 2);
    std::map<int, int> shown;
    for (LevelButton* button : w.scene.FindObjectsOfType<LevelButton>(true))
        shown[button->id] = button->state;
    EXPECT_EQ(shown[11], LevelButton::STATE_COMPLETED);
    EXPECT_EQ(shown[12], LevelButton::STATE_OPENED);
    EXPECT_EQ(shown[13], LevelButton::STATE_CLOSED);
}

// Every room's texts come in both languages, and no key is given twice across the shared
// catalogs and the rooms' own.
TEST(RoomTexts, EveryKeyInBothLanguagesAndOnlyOnce) {
    std::vector<std::string> problems;
    auto previous = engine::Log::SetSink(
        [&problems](engine::LogLevel, std::string_view line) { problems.emplace_back(line); });
    engine::TextCatalog texts;
    texts.LoadAll(std::string(KEYHOLE_SOURCE_DIR) + "/assets");
    engine::Log::SetSink(std::move(previous));
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_EQ(texts.Keys("en-US"), texts.Keys("ru"));
    for (const char* key : {"Tutorial.Intro00", "Tutorial.Intro08", "NewGame"})
        for (const char* language : {"en-US", "ru"}) {
            ASSERT_TRUE(texts.SetLanguage(language));
            EXPECT_NE(texts.Get(key), key) << language << ": " << key;
        }
}
