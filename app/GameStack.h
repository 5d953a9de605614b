// What every shell of the game owns, on the desktop and in the browser: the render device, the
// scene renderer, the sound backend, the web client, the scene and the game set up in it. The
// members are declared in the order they are made; the destructor takes the scene down first
// (its objects still point at the renderer, the store and the web) and the device last. A shell
// keeps what must outlive the scene (the store) before its stack and what reads the scene (input,
// probes, recordings) after it.
#pragma once

#include <memory>
#include <optional>

#include "app/AssetRoots.h"

namespace engine {
class OpenALBackend;
class RenderDevice;
class Scene;
class SceneRenderer;
class WebClient;
}  // namespace engine

namespace keyhole {

struct GameReadAhead;
struct GameSetup;

class GameStack {
public:
    GameStack();
    ~GameStack();
    GameStack(const GameStack&) = delete;
    GameStack& operator=(const GameStack&) = delete;

    // Makes the scene and connects what the shell opened so far to it: the renderer draws it,
    // the web client answers its requests, the sound backend plays its clips.
    engine::Scene& MakeScene();
    // Connects what the shell opened since it made the scene (the desktop makes the scene
    // first, so its files are read while the window opens).
    void ConnectScene();
    // Builds the game in the scene (GameSetup), with what `ahead` read for it if given; false
    // when it cannot be (the log says why).
    bool SetUpGame(const std::optional<AssetRoots>& roots, bool testScene = false,
                   std::unique_ptr<GameReadAhead> ahead = nullptr);

    std::unique_ptr<engine::RenderDevice> device;  // none when headless without a renderer
    std::unique_ptr<engine::SceneRenderer> renderer;
    std::shared_ptr<engine::OpenALBackend> audio;  // none when nothing is heard
    std::unique_ptr<engine::WebClient> web;
    std::unique_ptr<GameSetup> setup;
    std::unique_ptr<engine::Scene> scene;
};

}  // namespace keyhole
