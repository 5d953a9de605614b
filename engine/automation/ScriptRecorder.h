// Records real play as a play script that `--script` replays: what the device gave the game,
// frame by frame (touches and the mouse's left button, keys, the acceleration), read after each
// frame and written as commands. A touch that hit an object is written by the object's path
// when a script's touch of that path lands on the same object (and, for a touch that moves,
// at the same pixel), else by its world point; a steady acceleration is a tilt, one that swings
// every frame a shake; the time between is a wait. What a press hit is judged as the frame's
// input comes in (Input's frame observer), in the state a script's aim would see. The script
// begins by checking the store as it was and ends by checking it as it is, so a replay that
// goes another way says where.
//
// Frames are those of the replay, the fixed 1/60 s step: a run on the fixed step (a script
// played while recording) is written frame for frame; a window's frames are placed by their
// time. Two things in the same frame that a script gives a frame each (two fingers going down
// at once, a key with a touch) are written one frame apart.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/platform/PrefsStore.h"

namespace engine {

class GameObject;
class Scene;

class ScriptRecorder {
public:
    static constexpr double STEP = 1.0 / 60.0;
    // Between two frames the acceleration moves more than this, frame after frame: a shake.
    static constexpr float SHAKE_JUMP = 0.3f;
    // A touch point written by path must land within this many pixels of the player's.
    static constexpr float SAME_PIXEL = 0.5f;
    // A finger's slide is written as one move while it stays this near to a straight, even line.
    static constexpr float SLIDE_PIXELS = 0.75f;

    // `store` may be null (no store checks). Watches the scene's Input from now on.
    ScriptRecorder(Scene& scene, const PrefsStore* store);
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // Reads the frame that just ran. Call after every frame of the scene.
    void AfterFrame();

    // The script so far; `finished` adds the wait to the last frame and the checks of the store
    // (and of the level being played) as they are now.
    std::string Text(bool finished) const;
    // Writes Text through a temporary file beside `path`, renamed over it. False with the reason.
    bool Write(const std::string& path, bool finished, std::string& error) const;

    // Writes the script to `path` at most once a second while play goes on (a crash then
    // loses at most a second), and when Finish is called.
    void SaveTo(std::string path) { _path = std::move(path); }
    // The finished script to the SaveTo path; false with the reason.
    bool Finish(std::string& error);

    long frames() const { return _frame; }
    size_t commandCount() const;

    struct Event {
        enum class Kind { Down, Move, Up, KeyDown, KeyUp, Accel };
        Kind kind = Kind::Down;
        long frame = 0;            // of the replay, from 1
        int finger = 0;            // the device's finger id (the mouse: one of its own)
        Vec2 pixel;                // screen position
        Vec2 world;                // the same through the main camera
        std::string path;          // Down: the object to touch by path, when that is faithful
        bool pathAtPixel = false;  // ... and the path's touch point is the player's pixel
        std::string on;            // Down: the object hit, for a comment, when not by path
        KeyCode key = KeyCode::None;
        Vec3 acceleration;
    };
    const std::vector<Event>& events() const { return _events; }

private:
    // What a press hit, seen as the frame's input came in and before the game answered it (so
    // in the state a script aims in): the object under the finger and each of its parents, with
    // the path it had then and whether a script's touch of that path lands on the same object.
    struct Candidate {
        const GameObject* object = nullptr;
        std::string path;
        bool faithful = false;  // by path, the touch hits the same object
        bool atPixel = false;   // ... at the player's pixel
    };
    struct Press {
        long sceneFrame = -1;
        Vec2 pixel;
        std::string hit;               // the path of what was hit
        std::vector<Candidate> chain;  // the object hit first, then its parents
    };
    void ProbePresses();
    Press Probe(int pointerId, Vec2 pixel) const;
    GameObject* TopHit(int pointerId, Vec2 pixel) const;

    void ObserveTouch(int finger, int pointerId, TouchPhase phase, Vec2 pixel);
    void ResolveTarget(Event& down, int pointerId);
    std::optional<Vec2> ToWorld(Vec2 pixel) const;
    std::optional<Vec2> ToPixel(Vec3 world) const;

    Scene& _scene;
    const PrefsStore* _store;
    std::vector<std::pair<std::string, PrefsStore::Value>> _storeAtStart;
    long _frame = 0;
    long _startSceneFrame = 0;
    double _startTime = 0;
    bool _fixedStep = false;
    std::vector<Event> _events;
    std::map<int, Press> _presses;  // by pointer id, probed in the frame they went down
    Vec3 _acceleration{0, -1, 0};
    std::optional<int> _mouseFinger;  // the finger the mouse's left button plays, while down
    Vec2 _mousePixel;
    std::vector<int> _fingersDown;  // the device's finger ids now down
    std::string _path;
    std::chrono::steady_clock::time_point _lastSave;
    size_t _savedEvents = 0;
};

}  // namespace engine
