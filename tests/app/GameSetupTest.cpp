// Setting up what keyhole shows, with the texts and the main scene read ahead on other threads
// (as the shell does while its window opens) and without: the same scene and texts either way,
// and a broken or missing main scene told once.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

namespace keyhole {
namespace {

namespace fs = std::filesystem;

class GameSetupTest : public ::testing::Test {
protected:
    GameSetupTest() {
        std::string pattern = (fs::temp_directory_path() / "keyhole-setup-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _dir = pattern;
        _previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            std::lock_guard lock(_mutex);  // the text reader logs from its own thread
            if (level == engine::LogLevel::Error) _errors.emplace_back(line);
        });
        Write("text/en-US.json", R"({"MENU_PLAY": "Play"})");
        Write("text/ru.json", R"({"MENU_PLAY": "Играть"})");
        Write("Levels/Level001/text/en-US.json", R"({"LEVEL001_HINT": "Tap the door"})");
        Write("scenes/Main.json", R"({"objects": [{"name": "Interface", "children": [
            {"name": "MainMenu"}]}, {"name": "SceneHolder"}]})");
    }
    ~GameSetupTest() override {
        engine::Log::SetSink(std::move(_previous));
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    void Write(const std::string& relative, const std::string& text) const {
        fs::create_directories((_dir / relative).parent_path());
        std::ofstream(_dir / relative, std::ios::binary) << text;
    }
    AssetRoots Roots() const { return AssetRoots{_dir, std::nullopt, "a test folder"}; }
    const fs::path& dir() const { return _dir; }
    std::vector<std::string> Errors() {
        std::lock_guard lock(_mutex);
        return _errors;
    }

    // Sets up a fresh scene, reading ahead or not, and says what came of it.
    struct Outcome {
        bool ok = false;
        std::string description;
        bool menuBuilt = false;
        std::string play, hint;
    };
    Outcome SetUp(bool readAhead, bool testScene = false) {
        engine::Scene scene;
        std::unique_ptr<GameReadAhead> ahead;
        if (readAhead) ahead = StartReadingGame(scene, Roots(), testScene);
        GameSetup setup = SetUpGame(scene, Roots(), testScene, std::move(ahead));
        auto& texts = scene.System<engine::Platform>().texts();
        texts.SetLanguage("ru");
        return {setup.ok, setup.description, scene.Find("/Interface/MainMenu") != nullptr,
                texts.Get("MENU_PLAY"), texts.Get("LEVEL001_HINT")};
    }

private:
    fs::path _dir;
    std::mutex _mutex;
    std::vector<std::string> _errors;
    engine::Log::Sink _previous;
};

TEST_F(GameSetupTest, ReadingAheadBuildsTheSameSceneAndTexts) {
    for (const bool readAhead : {false, true}) {
        const Outcome o = SetUp(readAhead);
        EXPECT_TRUE(o.ok) << readAhead;
        EXPECT_EQ(o.description, "the main scene (2 root objects)") << readAhead;
        EXPECT_TRUE(o.menuBuilt) << readAhead;
        EXPECT_EQ(o.play, "Играть") << readAhead;
        // A room's own texts, found below the asset folder, in English only: the key stays.
        EXPECT_EQ(o.hint, "LEVEL001_HINT") << readAhead;
        const Outcome test = SetUp(readAhead, true);
        EXPECT_EQ(test.description, "the engine test scene") << readAhead;
        EXPECT_EQ(test.play, "Играть") << readAhead;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GameSetupTest, ABrokenOrMissingMainSceneIsToldOnceEitherWay) {
    Write("scenes/Main.json", R"({"objects": [{"name": "Interface",}]})");
    for (const bool readAhead : {false, true}) {
        const std::size_t before = Errors().size();
        const Outcome o = SetUp(readAhead);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.description, "a broken main scene");
        const std::vector<std::string> errors = Errors();
        int parseErrors = 0;
        for (std::size_t i = before; i < errors.size(); ++i)
            parseErrors += errors[i].find("Main.json") != std::string::npos &&
                           errors[i].find("cannot build") == std::string::npos;
        EXPECT_EQ(parseErrors, 1) << "read ahead: " << readAhead;
    }
    fs::remove(fs::path(Roots().assets) / "scenes" / "Main.json");
    for (const bool readAhead : {false, true}) {
        const Outcome o = SetUp(readAhead);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.description, "no main scene");
        EXPECT_NE(Errors().back().find("no main scene at '"), std::string::npos) << readAhead;
    }
}

// What was read ahead and never used (the window did not open) is let go without waiting on
// anything but the reading itself.
TEST_F(GameSetupTest, ReadingAheadDroppedUnused) {
    engine::Scene scene;
    auto ahead = StartReadingGame(scene, Roots());
    ahead.reset();
    EXPECT_TRUE(Errors().empty());
}

// What fills the screen is found in the scene's files before anything is built: only plain
// pictures stretched over a root canvas all the way down, through nested templates.
TEST_F(GameSetupTest, FullScreenPicturesAreThoseStretchedOverARootCanvas) {
    const std::string stretch =
        R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";
    auto object = [&](const std::string& name, const std::string& more,
                      const std::string& children = "") {
        return R"({"name": ")" + name + R"(", "components": [)" + stretch + more + "]" +
               (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
    };
    auto image = [](const std::string& sprite, const std::string& fields = "") {
        return R"(, {"type": "Image", "sprite": ")" + sprite + R"(")" + fields + "}";
    };
    Write("templates/Menu.json",
          "// the menu\n" +
              object("Menu", "",
                     object("Backdrop", image("menu.svg")) + "," +
                         object("Logo", image("logo.svg", R"(, "preserveAspect": true)"))));
    const std::string children[] = {
        // Found: nested, with a child the nesting object adds.
        R"({"template": "templates/Menu", "children": [)" + object("Glow", image("glow.svg")) +
            "]}",
        // Left out, each for its one reason.
        R"({"template": "templates/Menu", "overrides": {"Backdrop:Image": {"sprite": "x.svg"}}})",
        R"({"template": "templates/Missing"})",
        R"({"name": "Hidden", "active": false, "components": [)" + stretch + image("a.svg") + "]}",
        object("Faded", R"(, {"type": "CanvasGroup", "alpha": 0})" + image("b.svg")),
        object("Clear", image("c.svg", R"(, "color": "#FFFFFF00")")),
        object("Sliced", image("d.svg", R"(, "imageType": "Sliced")")),
        object("Fitted", R"(, {"type": "AspectRatioFitter"})" + image("e.svg")),
        R"({"name": "Scaled", "transform": {"scale": [2, 2, 1]}, "components": [)" + stretch +
            image("f.svg") + "]}",
        R"({"name": "Box", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [-20, 0]}], "children": [)" +
            object("InBox", image("g.svg")) + "]}",
    };
    std::string list;
    for (const std::string& child : children) list += (list.empty() ? "" : ",") + child;
    Write("scenes/Main.json",
          R"({"objects": [{"name": "Interface", "components": [{"type": "RectTransform"},
              {"type": "Canvas"}], "children": [)" +
              list + "]}, " + R"({"name": "World", "components": [)" + stretch + image("h.svg") +
              "]}]}");

    const std::vector<ScreenPicture> expected = {{dir() / "menu.svg", 540, 960},
                                                 {dir() / "glow.svg", 540, 960}};
    EXPECT_EQ(FullScreenPictures(Roots(), 540, 960), expected);

    Write("scenes/Main.json", "{\"objects\": [");  // broken: SetUpGame tells, this finds none
    EXPECT_TRUE(FullScreenPictures(Roots(), 540, 960).empty());
}

}  // namespace
}  // namespace keyhole
