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
        if (!testScene && fs::is_regular_file(roots->assets / "scenes" / "Main.json", ec)) {
            const auto objects = assets.LoadScene("scenes/Main");
            setup.ok = !objects.empty();
            setup.description =
                setup.ok ? "the main scene (" + std::to_string(objects.size()) + " root objects)"
                         : "a broken main scene";
            if (!setup.ok)
                engine::Log::Error("keyhole: cannot build the main scene from '" +
                                   (roots->assets / "scenes" / "Main.json").string() + "'");
            return setup;
        }
    }
    setup.testScene = std::make_unique<EngineTestScene>(scene);
    setup.ok = true;
    setup.description = testScene
                            ? "the engine test scene"
                            : "the engine test scene (the game's main scene is not built yet)";
    return setup;
}

}  // namespace keyhole
