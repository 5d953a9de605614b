// A script host for runner tests: a plain scene, a fixed world-to-screen mapping (100 px per
// world unit, world (0, 0) at the centre of a 720x1280 screen) and a record of every frame's
// input, with the game-side answers (level, sounds, texts, tap count) set by the test.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/automation/ScriptHost.h"
#include "engine/core/Scene.h"

namespace engine::testing {

class RecordingHost : public ScriptHost {
public:
    Scene sceneObject;
    std::vector<ScriptInputFrame> frames;
    PrefsStore* prefs = nullptr;
    std::optional<int> level;
    bool hasLevelQuery = true;
    std::vector<ScriptSound> sounds;
    bool hasSoundLog = true;
    std::vector<std::string> texts;
    std::optional<int> tapCount;

    Scene& scene() override { return sceneObject; }
    void FeedInput(const ScriptInputFrame& frame) override { frames.push_back(frame); }
    std::optional<Vec2> WorldToScreen(Vec3 w) override {
        return Vec2{360 + w.x * 100, 640 + w.y * 100};
    }
    std::optional<Vec2> ScreenSize() override { return Vec2{720, 1280}; }
    PrefsStore* store() override { return prefs; }
    std::optional<int> CurrentLevel() override { return level; }
    bool HasLevelQuery() override { return hasLevelQuery; }
    std::optional<std::vector<ScriptSound>> PlayedSounds() override {
        if (!hasSoundLog) return std::nullopt;
        return sounds;
    }
    std::optional<std::vector<std::string>> ShownTexts() override { return texts; }
    std::optional<int> LastTapCount() override { return tapCount; }

    // A sound that starts in the frame being played now.
    void Play(const std::string& clip) {
        sounds.push_back({clip, sceneObject.time().frameCount()});
    }
};

}  // namespace engine::testing
