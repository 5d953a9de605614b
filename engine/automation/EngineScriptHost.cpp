/*
 * Connects automation scripts to a running scene. Touches, keys and acceleration from a script
 * frame are passed to the scene's Input, while questions about the screen, level, sounds and texts
 * are answered by looking up the scene's cameras, systems and objects at the time of the call.
 * Where a level query or screenshot callback is set, it takes precedence over the default route.
 * Step runs the base class's step first and then notes the tap count of a fresh press, which
 * LastTapCount reports later.
 */
#include "engine/automation/EngineScriptHost.h"

#include "engine/automation/ScriptTouchPoint.h"

#include "engine/platform/Platform.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/PointerInputModule.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

EngineScriptHost::EngineScriptHost(Scene& scene, PrefsStore* store)
    : _scene(scene), _store(store) {}

void EngineScriptHost::FeedInput(const ScriptInputFrame& frame) {
    Input& input = _scene.System<Input>();
    if (!_deviceSetUp) {
        // A script plays a phone: fingers, not a mouse.
        input.SetTouchSupported(true);
        // A screen size that is already set is kept; only a zero width is filled in from the main
        // camera, with the dpi left as it was.
        if (input.screenWidth() == 0)
            if (const Camera* camera = Camera::main(_scene))
                input.SetScreen(camera->pixelWidth(), camera->pixelHeight(), input.dpi());
        _deviceSetUp = true;
    }
    for (const Touch& t : frame.touches) {
        switch (t.phase) {
            case TouchPhase::Began:
                input.TouchBegan(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
                input.TouchMoved(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                input.TouchEnded(t.fingerId, t.position);
                break;
            case TouchPhase::Canceled:
                input.TouchCanceled(t.fingerId);
                break;
            // A resting finger has nothing new to report, so no call is made for it.
            case TouchPhase::Stationary:
                break;
        }
    }
    // Presses go in before releases, so a key listed in both for one frame ends up released.
    for (KeyCode k : frame.keysDown) input.Key(k, true);
    for (KeyCode k : frame.keysUp) input.Key(k, false);
    // Acceleration is sent on the first frame and then only when the script's value changes;
    // repeating the same value does not touch Input again.
    if (!_fedAcceleration || !(*_fedAcceleration == frame.acceleration)) {
        input.SetAcceleration(frame.acceleration);
        _fedAcceleration = frame.acceleration;
    }
}

std::optional<Vec2> EngineScriptHost::WorldToScreen(Vec3 world) {
    const Camera* camera = Camera::main(_scene);
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(world).xy();
}

std::optional<Vec2> EngineScriptHost::ScreenSize() {
    const Camera* camera = Camera::main(_scene);
    if (!camera) return std::nullopt;
    return Vec2{static_cast<float>(camera->pixelWidth()),
                static_cast<float>(camera->pixelHeight())};
}

Vec3 EngineScriptHost::TouchPoint(const GameObject& object) {
    return ScriptTouchPoint(object);
}

std::optional<int> EngineScriptHost::CurrentLevel() {
    // The callback's answer is final: Platform is not asked when one is set.
    if (_levelQuery) return _levelQuery();
    // Otherwise the game's own answer, when it gives one.
    if (auto* platform = scene().FindSystem<Platform>(); platform && platform->currentLevel)
        return platform->currentLevel();
    return std::nullopt;
}

// Tests the same two sources as CurrentLevel without calling either, so a source added there must
// be added here too.
bool EngineScriptHost::HasLevelQuery() {
    if (_levelQuery) return true;
    const auto* platform = scene().FindSystem<Platform>();
    return platform && platform->currentLevel;
}

std::optional<std::vector<ScriptSound>> EngineScriptHost::PlayedSounds() {
    std::vector<ScriptSound> out;
    // No audio system yet means nothing has played.
    if (const AudioSystem* audio = _scene.FindSystem<AudioSystem>())
        for (const AudioEvent& e : audio->events()) out.push_back({e.clip, e.frame});
    return out;
}

// Text entries come before TextLabel entries, whatever their place on screen. Inactive or empty
// ones are skipped, and a string shown by two objects appears twice.
std::optional<std::vector<std::string>> EngineScriptHost::ShownTexts() {
    std::vector<std::string> out;
    for (const Text* t : _scene.FindObjectsOfType<Text>())
        if (t->isActiveAndEnabled() && !t->text.empty()) out.push_back(t->text);
    for (const TextLabel* t : _scene.FindObjectsOfType<TextLabel>())
        if (t->isActiveAndEnabled() && !t->text.empty()) out.push_back(t->text);
    return out;
}

void EngineScriptHost::Step() {
    ScriptHost::Step();
    // A press keeps a frame of its own, so the record of a finger pressed in this frame is
    // still there, with the tap count the press was given.
    const EventSystem* events = _scene.FindSystem<EventSystem>();
    // The cast gives null for an input module of another kind; the step then ends with the last
    // tap count unchanged.
    auto* module =
        events ? dynamic_cast<PointerInputModule*>(events->currentInputModule()) : nullptr;
    if (!module) return;
    const double now = _scene.time().unscaledTime();
    for (const auto& [id, record] : module->pointerData())
        if (id >= 0 && record->clickCount > 0 && record->clickTime == now)
            _lastTapCount = record->clickCount;
}

std::optional<int> EngineScriptHost::LastTapCount() {
    return _lastTapCount;
}

ScriptScreenshotResult EngineScriptHost::Screenshot(const std::string& path) {
    // Without a callback the base class decides the result.
    if (!_screenshot) return ScriptHost::Screenshot(path);
    return _screenshot(path);
}

}  // namespace engine
