// The links settings: the game's own file, another one named by KEYHOLE_LINKS, and what is
// refused in either.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Core/GameLinks.h"

namespace fs = std::filesystem;

namespace {
const fs::path ASSETS = fs::path(KEYHOLE_SOURCE_DIR) / "assets";

// Points the asset system at the shipped assets and collects each log line. The override file
// carries the process id in its name, so test processes running side by side do not overwrite each
// other's file.
struct Links : ::testing::Test {
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view l) { log.emplace_back(l); });
        scene.System<engine::Assets>().SetRoot(ASSETS, "assets");
        file = fs::path(KEYHOLE_BINARY_DIR) / ("links_" + std::to_string(::getpid()) + ".json");
    }
    void TearDown() override {
        // The environment and the log sink outlive the fixture: a variable left set would redirect
        // the next test, and the sink holds a pointer to this object.
        unsetenv(GameLinks::ENVIRONMENT);
        engine::Log::SetSink({});
        // Removing a file that does not exist is no error here, which matters for tests that never
        // write one.
        fs::remove(file);
    }
    std::shared_ptr<GameLinks> LoadWith(const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the file.
        std::ofstream(file) << text;
        setenv(GameLinks::ENVIRONMENT, file.c_str(), 1);
        return GameLinks::Load(scene.System<engine::Assets>());
    }
    engine::Scene scene;
    fs::path file;
    std::vector<std::string> log;
};

// A complete override that also covers the less usual schemes: a market address for the store and
// plain http for the privacy page.
const char* const OTHER = R"json({"store": "market://details?id=org.example.keyhole",
  "odnoklassniki": "https://ok.example/group", "vkontakte": "https://vk.example/group",
  "facebook": "https://fb.example/group", "privacy": "http://privacy.example/"})json";
}  // namespace

TEST_F(Links, TheGameShipsEveryLink) {
    auto links = GameLinks::Load(scene.System<engine::Assets>());
    ASSERT_TRUE(links);
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(links->store.rfind("https://play.google.com/store/apps/details?id=", 0), 0u);
    for (const std::string* url :
         {&links->odnoklassniki, &links->vkontakte, &links->facebook, &links->privacy})
        EXPECT_EQ(url->rfind("https://", 0), 0u) << *url;
}

TEST_F(Links, TheEnvironmentNamesAnotherFile) {
    auto links = LoadWith(OTHER);
    ASSERT_TRUE(links);
    EXPECT_EQ(links->store, "market://details?id=org.example.keyhole");
    EXPECT_EQ(links->privacy, "http://privacy.example/");
    EXPECT_TRUE(log.empty());
}

TEST_F(Links, ABrokenOverrideIsLoggedAndTheGamesOwnLinksStay) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text has one fault: broken JSON, a missing key, a scheme that is not accepted, or a key
    // too many. The last three are reported with the path of the key.
    const Case cases[] = {
        {"{", "not a JSON object"},
        {R"json({"store": "https://a.example", "odnoklassniki": "https://b.example",
             "vkontakte": "https://c.example", "facebook": "https://d.example"})json",
         "/privacy: missing"},
        {R"json({"store": "javascript:alert(1)", "odnoklassniki": "https://b.example",
             "vkontakte": "https://c.example", "facebook": "https://d.example",
             "privacy": "https://e.example"})json",
         "/store: not an http, https or market address"},
        {R"json({"store": "https://a.example", "odnoklassniki": "https://b.example",
             "vkontakte": "https://c.example", "facebook": "https://d.example",
             "privacy": "https://e.example", "twitter": "https://f.example"})json",
         "/twitter: unknown key"},
    };
    for (const auto& c : cases) {
        // Without this, a message from the previous case could satisfy the checks on this one.
        log.clear();
        auto links = LoadWith(c.text);
        ASSERT_TRUE(links) << c.problem;
        // The store address tells the two sources apart: the overrides that parse name a.example
        // or a javascript address, so a Google Play prefix means the game's own file was used as a
        // whole.
        EXPECT_EQ(links->store.rfind("https://play.google.com/", 0), 0u) << c.problem;
        // The lines are joined because the file name and the problem need not be in the same
        // message.
        std::string all;
        for (const auto& l : log) all += l + "\n";
        EXPECT_NE(all.find(file.string()), std::string::npos) << all;
        EXPECT_NE(all.find(c.problem), std::string::npos) << all;
    }
    unsetenv(GameLinks::ENVIRONMENT);
    log.clear();
    // This name is never written, so it covers a file that cannot be read, as opposed to one with
    // bad content.
    setenv(GameLinks::ENVIRONMENT, (file.string() + ".missing").c_str(), 1);
    EXPECT_TRUE(GameLinks::Load(scene.System<engine::Assets>()));
    // Has to be an ASSERT, because the next line reads the first entry.
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("cannot be read"), std::string::npos) << log[0];
}
