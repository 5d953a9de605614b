// What keyhole shows: the one place where the game is put into the scene. The main scene from
// assets/scenes/Main.json, or the built-in engine test scene when asked for.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/AssetRoots.h"
#include "app/EngineTestScene.h"
#include "engine/assets/LoadRequest.h"
#include "engine/platform/TextCatalog.h"

namespace engine {
class Scene;
class Template;
}  // namespace engine

namespace keyhole {

struct GameSetup {
    bool ok = false;          // false: the main scene is missing or broken (the log says why)
    std::string description;  // for the start-up log line
    std::unique_ptr<EngineTestScene> testScene;  // set while the test scene is shown
};

// The files the game starts from, read on other threads while the window and its renderer
// open: every text catalog, and the main scene's template with the templates it nests. Made by
// StartReadingGame; SetUpGame takes it over. Dropped unused, it waits for its reading to end.
struct GameReadAhead {
    GameReadAhead() = default;
    ~GameReadAhead();
    GameReadAhead(const GameReadAhead&) = delete;
    GameReadAhead& operator=(const GameReadAhead&) = delete;

    // Waits for the texts and hands them over (empty when none were read).
    engine::TextCatalog TakeTexts();

    std::thread reading;        // reads `texts`
    engine::TextCatalog texts;  // the reader's until it is joined
    bool readsTexts = false;
    bool readsMainScene = false;  // `mainScene` was asked for from the scene's assets
    engine::LoadRequest<engine::Template> mainScene;
};

// Points the scene's assets at `roots` and starts reading what SetUpGame will need. Nothing is
// read without roots; only the texts for the test scene.
std::unique_ptr<GameReadAhead> StartReadingGame(engine::Scene& scene,
                                                const std::optional<AssetRoots>& roots,
                                                bool testScene = false);

// Points the scene's assets and texts at `roots` (when found) and builds what is shown: the
// engine test scene when `testScene` is asked for, else the main scene; no main scene is an
// error naming the path it was looked for at. With `ahead` (from StartReadingGame on the same
// scene, roots and choice), what it read is used rather than read again.
// A picture the first frame draws, at the size in output pixels it will be drawn at.
struct ScreenPicture {
    std::filesystem::path file;
    float pixelWidth = 0, pixelHeight = 0;
    bool operator==(const ScreenPicture&) const = default;
};

// The pictures that cover the whole screen in the main scene as its files stand (nested
// templates followed), for an `output` of that many pixels: Images shown plain on objects that
// are active, unturned, unscaled and not faded out, each stretched over its parent all the way
// up to a root canvas. Known before the scene or the window exists, so they can be made while the
// window opens. An object whose rectangle anything else decides (a fitter, a layout, a nested
// template's overrides) and everything under it is left out; so is any file that cannot be read.
std::vector<ScreenPicture> FullScreenPictures(const AssetRoots& roots, int outputWidth,
                                              int outputHeight);

GameSetup SetUpGame(engine::Scene& scene, const std::optional<AssetRoots>& roots,
                    bool testScene = false, std::unique_ptr<GameReadAhead> ahead = nullptr);

}  // namespace keyhole
