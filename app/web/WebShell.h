// The browser shell: opens the canvas (WebGL through SDL), Web Audio (through OpenAL), the store
// kept in the browser's storage and fetch, puts the game in the scene, and draws one frame each
// time the browser asks for one. The page's input and sensors come through BrowserDevice.
#pragma once

#include <memory>

namespace engine {
class OpenALBackend;
class RenderDevice;
class Scene;
class SceneRenderer;
class WebClient;
}  // namespace engine

namespace keyhole {

class BrowserDevice;
class BrowserStore;
class PageProbe;
struct GameSetup;

class WebShell {
public:
    WebShell();
    ~WebShell();
    WebShell(const WebShell&) = delete;
    WebShell& operator=(const WebShell&) = delete;

    // False when the page cannot draw or the game cannot be built (the console says why).
    bool Open();
    // One frame: input, game, drawing, and the store written back when it changed.
    void Frame();

private:
    double _lastFrame = 0;  // ms, the browser's clock
    bool _firstFrameShown = false;

    // Declared in the order they are needed; destroyed the other way round, scene first.
    std::unique_ptr<engine::RenderDevice> _device;
    std::unique_ptr<engine::SceneRenderer> _renderer;
    std::shared_ptr<engine::OpenALBackend> _audio;
    std::unique_ptr<engine::WebClient> _web;
    std::unique_ptr<BrowserStore> _store;
    std::unique_ptr<GameSetup> _setup;
    std::unique_ptr<engine::Scene> _scene;
    std::unique_ptr<BrowserDevice> _input;
    std::unique_ptr<PageProbe> _probe;
};

}  // namespace keyhole
