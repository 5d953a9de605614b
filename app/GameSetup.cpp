#include "app/GameSetup.h"

#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

namespace keyhole {

namespace fs = std::filesystem;

namespace {

constexpr const char* MAIN_SCENE = "scenes/Main";

void PointAssetsAt(engine::Scene& scene, const AssetRoots& roots) {
    auto& assets = scene.System<engine::Assets>();
    assets.SetRoot(roots.assets, "assets");
    if (roots.sounds) assets.AddRoot(*roots.sounds, "sounds");
}

fs::path MainSceneFile(const AssetRoots& roots) {
    return roots.assets / "scenes" / "Main.json";
}

}  // namespace

GameReadAhead::~GameReadAhead() {
    if (reading.joinable()) reading.join();
}

engine::TextCatalog GameReadAhead::TakeTexts() {
    if (reading.joinable()) reading.join();
    return std::move(texts);
}

std::unique_ptr<GameReadAhead> StartReadingGame(engine::Scene& scene,
                                                const std::optional<AssetRoots>& roots,
                                                bool testScene) {
    auto ahead = std::make_unique<GameReadAhead>();
    if (!roots) return ahead;
    PointAssetsAt(scene, *roots);
    std::error_code ec;
    if (fs::is_directory(roots->assets / "text", ec)) {
        ahead->readsTexts = true;
        ahead->reading = std::thread(
            [catalog = &ahead->texts, assets = roots->assets] { catalog->LoadAll(assets); });
    }
    // A missing main scene is told by SetUpGame, once.
    if (!testScene && fs::is_regular_file(MainSceneFile(*roots), ec)) {
        ahead->readsMainScene = true;
        ahead->mainScene = scene.System<engine::Assets>().LoadAsync<engine::Template>(MAIN_SCENE);
    }
    return ahead;
}

GameSetup SetUpGame(engine::Scene& scene, const std::optional<AssetRoots>& roots, bool testScene,
                    std::unique_ptr<GameReadAhead> ahead) {
    GameSetup setup;
    std::error_code ec;
    if (roots) {
        auto& assets = scene.System<engine::Assets>();
        if (!ahead) PointAssetsAt(scene, *roots);
        // The shared texts and every room's own.
        auto& texts = scene.System<engine::Platform>().texts();
        if (ahead && ahead->readsTexts)
            texts.TakeCatalogs(ahead->TakeTexts());
        else if (!ahead && fs::is_directory(roots->assets / "text", ec))
            texts.LoadAll(roots->assets);
        if (!testScene) {
            const fs::path main = MainSceneFile(*roots);
            if (!(ahead && ahead->readsMainScene) && !fs::is_regular_file(main, ec)) {
                engine::Log::Error("keyhole: no main scene at '" + main.string() +
                                   "' (the test scene is shown only with --test-scene)");
                setup.description = "no main scene";
                return setup;
            }
            std::vector<engine::GameObject*> objects;
            if (ahead && ahead->readsMainScene) {
                // Read while the window opened; its errors, if any, are logged on delivery.
                assets.FinishPending();
                if (const auto read = ahead->mainScene.result())
                    objects = engine::InstantiateAll(scene, *read);
            } else {
                objects = assets.LoadScene(MAIN_SCENE);
            }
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
