// What keyhole shows: the one place where the game is put into the scene. The main scene from
// assets/scenes/Main.json, or the built-in engine test scene when asked for.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/AssetRoots.h"
#include "app/EngineTestScene.h"

namespace engine {
class Scene;
}

namespace keyhole {

struct GameSetup {
    bool ok = false;          // false: the main scene is missing or broken (the log says why)
    std::string description;  // for the start-up log line
    std::unique_ptr<EngineTestScene> testScene;  // set while the test scene is shown
};

// Points the scene's assets and texts at `roots` (when found) and builds what is shown: the
// engine test scene when `testScene` is asked for, else the main scene; no main scene is an
// error naming the path it was looked for at.
GameSetup SetUpGame(engine::Scene& scene, const std::optional<AssetRoots>& roots,
                    bool testScene = false);

}  // namespace keyhole
