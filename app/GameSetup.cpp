#include "app/GameSetup.h"

#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

namespace keyhole {

namespace fs = std::filesystem;

GameSetup SetUpGame(engine::Scene& scene, const std::optional<AssetRoots>& roots, bool testScene) {
    GameSetup setup;
    std::error_code ec;
    if (roots) {
        auto& assets = scene.System<engine::Assets>();
        assets.SetRoot(roots->assets, "assets");
        if (roots->sounds) assets.AddRoot(*roots->sounds, "sounds");
        // The shared texts and every room's own.
        if (fs::is_directory(roots->assets / "text", ec))
            scene.System<engine::Platform>().texts().LoadAll(roots->assets);
        if (!testScene) {
            const fs::path main = roots->assets / "scenes" / "Main.json";
            if (!fs::is_regular_file(main, ec)) {
                engine::Log::Error("keyhole: no main scene at '" + main.string() +
                                   "' (the test scene is shown only with --test-scene)");
                setup.description = "no main scene";
                return setup;
            }
            const auto objects = assets.LoadScene("scenes/Main");
            setup.ok = !objects.empty();
            setup.description =
                setup.ok ? "the main scene (" + std::to_string(objects.size()) + " root objects)"
                         : "a broken main scene";
            if (!setup.ok)
                engine::Log::Error("keyhole: cannot build the main scene from '" + main.string() +
                                   "'");
            return setup;
        }
    } else if (!testScene) {
        engine::Log::Error("keyhole: no main scene: the game's assets were not found");
        setup.description = "no main scene";
        return setup;
    }
    setup.testScene = std::make_unique<EngineTestScene>(scene);
    setup.ok = true;
    setup.description = "the engine test scene";
    return setup;
}

}  // namespace keyhole
