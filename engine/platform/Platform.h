// The device services the game reaches through its scene: the persistent store, the text
// catalog, web requests, and the screen and application controls the platform shell fulfils
// (keep the screen awake, the frame rate, quitting, screenshots, opening addresses, the system
// language). The app fills it in at start-up; tests fill in what they need.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/SceneSystem.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/TextCatalog.h"

namespace engine {

class WebClient;

class Platform final : public SceneSystem {
public:
    explicit Platform(Scene& scene);
    ~Platform() override;

    // The store; until one is opened, a store that keeps its values in memory only.
    PrefsStore& prefs();
    void SetPrefs(std::unique_ptr<PrefsStore> store) { _prefs = std::move(store); }
    TextCatalog& texts() { return _texts; }
    // Web requests; null when the shell has none (no request is then ever answered).
    WebClient* web() const { return _web; }
    void SetWeb(WebClient* client) { _web = client; }

    // Screen and application.
    void SetKeepScreenAwake(bool on);
    bool keepScreenAwake() const { return _keepAwake; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int targetFrameRate() const { return _targetFrameRate; }
    void Quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    // Whether the application can end itself; a browser page cannot (set by its shell before the
    // game is built, so the menu offers no quit there).
    void SetCanQuit(bool can) { _canQuit = can; }
    bool canQuit() const { return _canQuit; }
    // Asks the shell to write the next drawn frame to a PNG file at a path relative to the
    // working directory; returns false when nothing can draw (headless without a renderer).
    bool CaptureScreenshot(const std::string& path);
    bool OpenUrl(const std::string& url);
    std::string SystemLanguage() const;

    // Shell hooks.
    std::function<bool(const std::string&)> onCaptureScreenshot;
    std::function<bool(const std::string&)> onOpenUrl;    // default: the system browser
    std::function<void(bool)> onKeepScreenAwake;
    std::function<std::string()> systemLanguageOverride;  // scripts and tests pin the language

    // The game's answer to "which level is being played", for scripted play and tools.
    std::function<std::optional<int>()> currentLevel;

private:
    std::unique_ptr<PrefsStore> _prefs;
    TextCatalog _texts;
    WebClient* _web = nullptr;
    bool _keepAwake = false;
    int _targetFrameRate = 60;
    bool _quitRequested = false;
    bool _canQuit = true;
};

}  // namespace engine
