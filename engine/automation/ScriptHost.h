// What a play script drives and asks about: the runner talks to the game only through this, so
// the same script runs against the real engine (EngineScriptHost) or a test's stand-in. A query
// the host cannot answer returns nothing, and the expectation that needed it fails saying so.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class GameObject;
class PrefsStore;
class Scene;

// The device input of one frame, as the runner wants it seen.
struct ScriptInputFrame {
    // Every finger on the screen, by finger id: Began in the frame it goes down, Moved or
    // Stationary while held, Ended in the frame it lifts (at its last position).
    std::vector<Touch> touches;
    std::vector<KeyCode> keysDown;  // went down this frame
    std::vector<KeyCode> keysUp;    // went up this frame
    Vec3 acceleration;              // units of gravity
};

struct ScriptSound {
    std::string clip;  // the clip's name
    long frame = 0;    // the scene frame it started in
};

struct ScriptScreenshotResult {
    bool written = false;
    std::string message;  // why not, when not written
};

class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    virtual Scene& scene() = 0;

    // The input of the next frame; called once before every Step.
    virtual void FeedInput(const ScriptInputFrame& frame) = 0;
    // Runs one frame at the scene's fixed step. Hosts that draw do it here.
    virtual void Step();

    // Screen pixels (origin bottom-left) of a world point through the main camera; nothing when
    // there is no camera to aim with.
    virtual std::optional<Vec2> WorldToScreen(Vec3 world) = 0;
    // The screen in pixels, when known: touches outside it are refused.
    virtual std::optional<Vec2> ScreenSize() { return std::nullopt; }
    // The world point a finger aims at to touch the object: its position unless the host knows
    // its shape (collider or picture bounds).
    virtual Vec3 TouchPoint(const GameObject& object);

    virtual PrefsStore* store() { return nullptr; }
    // The level being played; provided by the game. Nothing when no level is played (the menu)
    // or when the host cannot tell (HasLevelQuery false).
    virtual std::optional<int> CurrentLevel() { return std::nullopt; }
    virtual bool HasLevelQuery() { return false; }
    // Every sound started so far, oldest first.
    virtual std::optional<std::vector<ScriptSound>> PlayedSounds() { return std::nullopt; }
    // The content of every text on screen (active, enabled text widgets and labels).
    virtual std::optional<std::vector<std::string>> ShownTexts() { return std::nullopt; }
    // The tap count the pointer-event system gave the last tap (2 for a double tap).
    virtual std::optional<int> LastTapCount() { return std::nullopt; }
    // Writes the screen as it is now to a PNG file.
    virtual ScriptScreenshotResult Screenshot(const std::string& path);
};

}  // namespace engine
