// The browser shell: opens the canvas (WebGL through SDL), Web Audio (through OpenAL), the store
// kept in the browser's storage and fetch, puts the game in the scene, and draws one frame each
// time the browser asks for one. The page's input and sensors come through BrowserDevice.
#pragma once

#include <memory>

#include "app/GameStack.h"

namespace keyhole {

class BrowserDevice;
class BrowserStore;
class PageProbe;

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
    // Has the browser decode the pictures on screen before the first frame asks for them.
    void NameScenePictures();
    void OpenSound();

    double _lastFrame = 0;  // ms, the browser's clock
    bool _firstFrameShown = false;
    bool _soundOpened = false;

    // The store's files outlive the scene, which may save as it goes; the page's input and
    // probe read the scene, so they go before it.
    std::unique_ptr<BrowserStore> _store;
    GameStack _game;
    std::unique_ptr<BrowserDevice> _input;
    std::unique_ptr<PageProbe> _probe;
};

}  // namespace keyhole
