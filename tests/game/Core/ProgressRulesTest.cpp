// The rules that keep the player's progress: the merge of values written while the store's file
// was out of reach, the check the monkey and the kill tests use, and the start-up of the game
// against a store another process holds.
#include "game/Core/ProgressRules.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "game/Core/GameManager.h"

namespace {

using Value = engine::PrefsStore::Value;

struct MergeCase {
    const char* key;
    Value stored, pending, kept;
};

TEST(ProgressRules, MergeNeverLowersALevelNorTakesBackConsent) {
    const MergeCase cases[] = {
        {"LEVEL001_STATE", 2, 1, 2},  // the fresh start-up write over a completed level
        {"LEVEL001_STATE", 1, 2, 2},
        {"LEVEL042_STATE", 2, 0, 2},
        {"LEVEL101_STATE", 1, 0, 1},
        {"LEVEL005_STATE", 7, 1, 1},  // an unknown value counts as opened: the newer one stays
        {"LEVEL005_STATE", 7, 2, 2},
        {"LEVEL005_STATE", 2, 7, 2},  // ... and never undoes a completion
        {"PrivacyPolicy.UserAgree", 1, 0, 1},
        {"PrivacyPolicy.UserAgree", 0, 1, 1},
        {"PrivacyPolicy.UserAgree", 5, 1, 1},
        {"RateOnLevel", 44, 24, 24},  // not progress: the newer choice
        {"lang", std::string("ru"), std::string("en-US"), std::string("en-US")},
        {"LEVEL001_STATE", std::string("2"), 1, 1},  // another type: the newer value
        {"LEVEL1_STATE", 2, 1, 1},                   // not a level key
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ProgressRules::Merge(c.key, c.stored, c.pending), c.kept);
    }
}

TEST(ProgressRules, LoweredNamesEveryGuardedKeyThatWentBack) {
    const ProgressRules::Snapshot before = {{"LEVEL001_STATE", 2},
                                            {"LEVEL002_STATE", 1},
                                            {"LEVEL003_STATE", 1},
                                            {"PrivacyPolicy.UserAgree", 1}};
    EXPECT_TRUE(ProgressRules::Lowered(before, before).empty());
    EXPECT_TRUE(ProgressRules::Lowered(before, {{"LEVEL001_STATE", 2},
                                                {"LEVEL002_STATE", 2},
                                                {"LEVEL003_STATE", 4},
                                                {"LEVEL004_STATE", 1},
                                                {"PrivacyPolicy.UserAgree", 1}})
                    .empty());
    const auto lowered = ProgressRules::Lowered(
        before, {{"LEVEL001_STATE", 1}, {"LEVEL002_STATE", 1}, {"LEVEL003_STATE", 0}});
    EXPECT_EQ(lowered, (std::vector<std::string>{"LEVEL001_STATE went from 2 to 1",
                                                 "LEVEL003_STATE went from 1 to 0",
                                                 "PrivacyPolicy.UserAgree went from 1 to absent"}));
}

TEST(ProgressRules, ReadTakesLevelsAndConsentAsIntegers) {
    engine::PrefsStore store(std::filesystem::path("/nonexistent-keyhole-dir/prefs.db"));
    engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    store.SetInt("LEVEL001_STATE", 2);
    store.SetInt("LEVEL101_STATE", 0);
    store.SetString("LEVEL002_STATE", "1");
    store.SetInt("PrivacyPolicy.UserAgree", 1);
    store.SetInt("RateOnLevel", 44);
    EXPECT_EQ(ProgressRules::Read(store),
              (ProgressRules::Snapshot{
                  {"LEVEL001_STATE", 2}, {"LEVEL101_STATE", 0}, {"PrivacyPolicy.UserAgree", 1}}));
    store.SetInt("LEVEL001_STATE", 2);  // keep the discard warning quiet
    engine::Log::SetSink(std::move(previous));
}

// The game starts while another process holds its store: the file cannot be read, so level 1
// looks closed and start-up opens it in memory. When the file is free again, the next save must
// not take level 1 back from completed to opened, nor the consent back.
TEST(ProgressRules, AGameStartedOnALockedStoreKeepsTheStoredProgress) {
    const std::filesystem::path dir = std::filesystem::path(KEYHOLE_BINARY_DIR) /
                                      ("progress_rules_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / engine::PrefsStore::FILE_NAME;
    {
        engine::PrefsStore store(file);
        store.SetInt("LEVEL001_STATE", 2);
        store.SetInt("LEVEL002_STATE", 1);
        store.SetInt("PrivacyPolicy.UserAgree", 1);
        ASSERT_TRUE(store.Save());
    }
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t holder = fork();
    ASSERT_NE(holder, -1);
    if (holder == 0) {
        sqlite3* db = nullptr;
        char byte = 0;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(3);
        if (write(ready[1], "r", 1) != 1 || read(release[0], &byte, 1) != 1) _exit(4);
        sqlite3_close(db);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);

    std::vector<std::string> log;
    engine::Log::Sink previous = engine::Log::SetSink(
        [&](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    {
        engine::Scene scene;
        auto& platform = scene.System<engine::Platform>();
        platform.SetPrefs(engine::PrefsStore::Open(dir));
        EXPECT_FALSE(platform.prefs().IsOpen());
        scene.CreateObject("GameManager")->AddComponent<GameManager>();
        scene.Tick(0);  // start-up: level 1 opened in memory, the save fails
        EXPECT_EQ(platform.prefs().GetInt("LEVEL001_STATE"), 1);
        EXPECT_TRUE(platform.prefs().HasPendingChanges());

        ASSERT_EQ(write(release[1], "x", 1), 1);
        int status = 0;
        ASSERT_EQ(waitpid(holder, &status, 0), holder);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

        platform.prefs().SetString("lang", "ru");  // the next operation that saves
        ASSERT_TRUE(platform.prefs().Save());
        EXPECT_EQ(platform.prefs().GetInt("LEVEL001_STATE"), 2);
    }
    engine::Log::SetSink(std::move(previous));
    engine::PrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("LEVEL001_STATE"), 2);
    EXPECT_EQ(reopened.GetInt("LEVEL002_STATE"), 1);
    EXPECT_EQ(reopened.GetInt("PrivacyPolicy.UserAgree"), 1);
    EXPECT_EQ(reopened.GetString("lang"), "ru");
    std::filesystem::remove_all(dir);
}

}  // namespace
