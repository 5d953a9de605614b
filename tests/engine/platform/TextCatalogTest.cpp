// Catalogs read from files, language switching and its listeners.
#include "engine/platform/TextCatalog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Gives each test its own directory with two usable catalogs, three .json files that must be
// rejected and one file of another type.
class TextCatalogFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Comments are accepted in a catalog. The number under "Count" costs only that entry; the
        // two texts beside it still load.
        test::WriteFile(dir.Path() / "en-US.json", R"({
            // the menu
            "NewGame": "New game",
            "Continue": "Continue", /* shown once level 2 is open */
            "Count": 3
        })");
        test::WriteFile(dir.Path() / "ru.json",
                        R"({"NewGame": "Новая игра", "Continue": "Продолжить"})");
        test::WriteFile(dir.Path() / "broken.json",
                        "{\n  \"NewGame\": \"x\"\n  \"Continue\": \"y\"\n}");
        // Valid JSON, but an array has no keys to look up, so the file is refused as a catalog.
        test::WriteFile(dir.Path() / "list.json", R"(["not", "a", "catalog"])");
        // A number no double holds: the parser's other kind of failure.
        test::WriteFile(dir.Path() / "huge.json", R"({"NewGame": "x", "Count": 1e999})");
        test::WriteFile(dir.Path() / "notes.txt", "not json at all");
    }

    test::TempDir dir;
};

TEST_F(TextCatalogFiles, LoadsGoodCatalogsAndNamesTheBrokenOnes) {
    test::LogCapture log;
    TextCatalog catalog;
    // Only en-US.json and ru.json count: a file with one bad entry is still loaded, while a file
    // that fails to parse or is no object adds nothing.
    EXPECT_EQ(catalog.Load(dir.Path()), 2u);

    EXPECT_THAT(catalog.Languages(), ElementsAre("en-US", "ru"));
    // The key sets match only because the numeric "Count" was dropped from en-US; the result is
    // sorted, not in file order.
    EXPECT_EQ(catalog.Keys("en-US"), catalog.Keys("ru"));
    EXPECT_THAT(catalog.Keys("ru"), ElementsAre("Continue", "NewGame"));
    EXPECT_TRUE(catalog.Keys("de").empty());
    // The broken file fails on line 3, where the comma is missing.
    EXPECT_TRUE(log.Has({(dir.Path() / "broken.json").string(), "line 3"})) << log.All();
    EXPECT_TRUE(log.Has({(dir.Path() / "list.json").string()})) << log.All();
    EXPECT_TRUE(log.Has({(dir.Path() / "huge.json").string(), "1e999"})) << log.All();
    EXPECT_TRUE(log.Has({"en-US.json", "\"Count\""})) << log.All();

    EXPECT_EQ(catalog.CurrentLanguage(), "");
    // Get answers with the key itself when it finds no text, so a gap shows up on screen as a
    // readable name.
    EXPECT_EQ(catalog.Get("NewGame"), "NewGame");  // no language chosen yet
    ASSERT_TRUE(catalog.SetLanguage("ru"));
    EXPECT_EQ(catalog.Get("NewGame"), "Новая игра");
    EXPECT_EQ(catalog.Get("Tutorial.Continue"), "Tutorial.Continue");  // missing key
    ASSERT_TRUE(catalog.SetLanguage("en-US"));
    EXPECT_EQ(catalog.Get("Continue"), "Continue");
    EXPECT_EQ(catalog.Get("Count"), "Count");  // skipped entry
}

// A room keeps its texts beside its template; the game reads them with the shared ones. A key
// given twice is an error that names both files, and the first one read keeps it.
TEST(TextCatalog, LoadAllMergesEveryTextFolderAndNamesBothFilesOfADuplicate) {
    test::TempDir dir;
    const auto root = dir.Path() / "assets";
    std::filesystem::create_directories(root / "text");
    std::filesystem::create_directories(root / "Levels/Level010/text");
    std::filesystem::create_directories(root / "Levels/Level011/text");
    std::filesystem::create_directories(root / "Levels/Level010/sprites");
    test::WriteFile(root / "text/en-US.json", R"({"NewGame": "New game", "Shared": "shared"})");
    test::WriteFile(root / "text/ru.json", R"({"NewGame": "Новая игра"})");
    test::WriteFile(root / "Levels/Level010/text/en-US.json",
                    R"({"Level010.Note": "The code is 1234", "Shared": "room"})");
    // The same key in another language is no duplicate; keys compete only within one language.
    test::WriteFile(root / "Levels/Level010/text/ru.json", R"({"Level010.Note": "Код 1234"})");
    test::WriteFile(root / "Levels/Level011/text/en-US.json",
                    R"({"Level011.Note": "Look up", "Level010.Note": "again"})");
    test::WriteFile(root / "Levels/Level010/sprites/Note.json", R"({"NotText": "ignored"})");

    test::LogCapture log;
    TextCatalog catalog;
    // Five files: two shared, two from Level010 and one from Level011. A file that loses a
    // duplicate key still counts, and Note.json does not, as its folder is not a text folder.
    EXPECT_EQ(catalog.LoadAll(root), 5u);
    ASSERT_TRUE(catalog.SetLanguage("en-US"));
    // The three en-US files hold six entries, of which "Shared" and "Level010.Note" each appear
    // twice, leaving four keys.
    EXPECT_THAT(catalog.Keys("en-US"),
                ElementsAre("Level010.Note", "Level011.Note", "NewGame", "Shared"));
    // Reading order decides the winner: the shared folder comes before the rooms, and Level010
    // before Level011.
    EXPECT_EQ(catalog.Get("Shared"), "shared");
    EXPECT_EQ(catalog.Get("Level010.Note"), "The code is 1234");
    EXPECT_TRUE(log.Has({"\"Shared\"", (root / "text/en-US.json").string(),
                         (root / "Levels/Level010/text/en-US.json").string()}))
        << log.All();
    EXPECT_TRUE(log.Has({"\"Level010.Note\"", (root / "Levels/Level010/text/en-US.json").string(),
                         (root / "Levels/Level011/text/en-US.json").string()}))
        << log.All();
    // One line per duplicate and no others, so the ignored sprite file is not reported either.
    EXPECT_EQ(log.lines.size(), 2u) << log.All();
    ASSERT_TRUE(catalog.SetLanguage("ru"));
    EXPECT_EQ(catalog.Get("Level010.Note"), "Код 1234");
    // A language lists just its own keys; those present only in en-US are not filled in.
    EXPECT_THAT(catalog.Keys("ru"), ElementsAre("Level010.Note", "NewGame"));
}

TEST(TextCatalog, NotifiesListenersInOrderAfterTheSwitch) {
    TextCatalog catalog;
    catalog.AddCatalog("en-US", {{"Continue", "Continue"}});
    catalog.AddCatalog("ru", {{"Continue", "Продолжить"}});

    std::vector<std::string> calls;
    // Each listener reads the language and a text from the catalog while it runs, so the recorded
    // string proves that the switch was complete before the call. The name is captured by value
    // because the parameter is gone once record returns.
    auto record = [&](const char* name) {
        return [&calls, &catalog, name] {
            calls.push_back(std::string(name) + ":" + catalog.CurrentLanguage() + ":" +
                            catalog.Get("Continue"));
        };
    };
    // Declared before the second listener, which captures it by reference and reads the id only
    // when it runs; by then the third has been registered.
    TextCatalog::ListenerId third = 0;
    const auto first = catalog.AddLanguageChangedListener(record("first"));
    // The second removes the third while listeners run: the third must not be called.
    const auto second = catalog.AddLanguageChangedListener([&] {
        record("second")();
        catalog.RemoveLanguageChangedListener(third);
    });
    third = catalog.AddLanguageChangedListener(record("third"));
    // An empty function is not registered, and 0 is the id that says so.
    EXPECT_EQ(catalog.AddLanguageChangedListener({}), 0u);

    ASSERT_TRUE(catalog.SetLanguage("ru"));
    EXPECT_THAT(calls, ElementsAre("first:ru:Продолжить", "second:ru:Продолжить"));

    calls.clear();
    EXPECT_TRUE(catalog.RemoveLanguageChangedListener(first));
    // Removing an id a second time reports false and does no harm; the second listener relies on
    // this when it removes the third again in the next switch.
    EXPECT_FALSE(catalog.RemoveLanguageChangedListener(first));
    ASSERT_TRUE(catalog.SetLanguage("en-US"));
    EXPECT_THAT(calls, ElementsAre("second:en-US:Continue"));
    EXPECT_TRUE(catalog.RemoveLanguageChangedListener(second));
}

TEST(TextCatalog, RefusesALanguageWithoutCatalog) {
    TextCatalog catalog;
    catalog.AddCatalog("ru", {{"Continue", "Продолжить"}});
    ASSERT_TRUE(catalog.SetLanguage("ru"));
    int calls = 0;
    // Added after the switch to "ru", so the count covers only the refused switch and must stay at
    // zero.
    catalog.AddLanguageChangedListener([&] { ++calls; });

    test::LogCapture log;
    EXPECT_FALSE(catalog.SetLanguage("de"));
    EXPECT_TRUE(log.Has({"\"de\""})) << log.All();
    // A refused switch changes nothing: the previous language and its texts stay in use.
    EXPECT_EQ(catalog.CurrentLanguage(), "ru");
    EXPECT_EQ(catalog.Get("Continue"), "Продолжить");
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
