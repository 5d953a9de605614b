// The script host of the real engine: feeds the scene's Input device, aims with the main camera,
// touches objects at the centre of their collider, interface rectangle or picture, and answers
// from the preferences store, the audio system's log and the texts on screen. The game plugs in
// what only it knows (the current level) and the desktop shell the screenshot writer.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/automation/ScriptHost.h"

namespace engine {

class EngineScriptHost : public ScriptHost {
public:
    using LevelQuery = std::function<std::optional<int>()>;
    using ScreenshotHook = std::function<ScriptScreenshotResult(const std::string& path)>;

    explicit EngineScriptHost(Scene& scene, PrefsStore* store = nullptr);

    void SetStore(PrefsStore* store) { _store = store; }
    void SetLevelQuery(LevelQuery query) { _levelQuery = std::move(query); }
    void SetScreenshotHook(ScreenshotHook hook) { _screenshot = std::move(hook); }

    Scene& scene() override { return _scene; }
    void FeedInput(const ScriptInputFrame& frame) override;
    void Step() override;
    std::optional<Vec2> WorldToScreen(Vec3 world) override;
    std::optional<Vec2> ScreenSize() override;
    Vec3 TouchPoint(const GameObject& object) override;
    PrefsStore* store() override { return _store; }
    std::optional<int> CurrentLevel() override;
    bool HasLevelQuery() override;
    std::optional<std::vector<ScriptSound>> PlayedSounds() override;
    std::optional<std::vector<std::string>> ShownTexts() override;
    std::optional<int> LastTapCount() override;
    ScriptScreenshotResult Screenshot(const std::string& path) override;

private:
    Scene& _scene;
    PrefsStore* _store;
    LevelQuery _levelQuery;
    ScreenshotHook _screenshot;
    bool _deviceSetUp = false;
    std::optional<Vec3> _fedAcceleration;
    std::optional<int> _lastTapCount;
};

}  // namespace engine
