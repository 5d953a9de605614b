/*
 * Holds the parts a running game needs and joins them to one scene, in whatever combination the
 * shell opened. MakeScene or another assignment of `scene` must come before ConnectScene and
 * SetUpGame, which use it unchecked.
 */
#include "app/GameStack.h"

#include "app/GameSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenALBackend.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/web/WebClient.h"
#include "engine/render/sdl/RenderDevice.h"
#include "engine/render/sdl/SceneRenderer.h"

namespace keyhole {

GameStack::GameStack() = default;

GameStack::~GameStack() {
    // Detached while both still exist. The setup goes after the scene because a test scene's
    // picture folder must outlast its drawing.
    if (renderer && scene) renderer->Detach(*scene);
    scene.reset();
    setup.reset();
    web.reset();
    audio.reset();
    renderer.reset();
    device.reset();
}

engine::Scene& GameStack::MakeScene() {
    scene = std::make_unique<engine::Scene>();
    ConnectScene();
    return *scene;
}

void GameStack::ConnectScene() {
    // Each part is optional: a null one is skipped and leaves the scene without that service.
    if (web) scene->System<engine::Platform>().SetWeb(web.get());
    if (renderer) renderer->Attach(*scene);
    if (audio) scene->System<engine::AudioSystem>().SetBackend(audio);
}

bool GameStack::SetUpGame(const std::optional<AssetRoots>& roots, bool testScene,
                          std::unique_ptr<GameReadAhead> ahead) {
    setup =
        std::make_unique<GameSetup>(keyhole::SetUpGame(*scene, roots, testScene, std::move(ahead)));
    return setup->ok;
}

}  // namespace keyhole
