// Plays a parsed script against a host, frame by frame on the scene's fixed step and as fast as
// the machine goes (no sleeping, no drawing unless the host does it). Stops at the first command
// that fails, with "file:line: ..." saying what was expected and what was found.
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/automation/Script.h"
#include "engine/automation/ScriptConditions.h"
#include "engine/automation/ScriptHost.h"

namespace engine {

struct ScriptOutcome {
    bool passed = false;
    std::string message;  // the failure, or the success line with the game time taken
    int line = 0;         // of the failing command; 0 when passed
    long frames = 0;      // frames the script ran
    double gameSeconds = 0;
};

class ScriptRunner {
public:
    static constexpr double DEFAULT_STEP = 1.0 / 60.0;
    // Frames between the two taps of a double tap (the pointer system counts taps whose presses
    // are less than 0.3 s apart).
    static constexpr int DOUBLE_TAP_GAP_FRAMES = 4;
    // The direction of the acceleration turns by this much every frame of a shake: it swings
    // nearly back and forth, and no two frames a few apart point the same way, whatever interval
    // the game samples the accelerometer at.
    static constexpr float SHAKE_TURN_DEGREES = 137.5f;

    // Lines of `log`, screenshots and notes go to `out`.
    ScriptRunner(ScriptHost& host, std::ostream& out);

    ScriptOutcome Run(const Script& script);

private:
    struct Finger {
        bool down = false;
        bool lifting = false;  // released: fed once more, as Ended
        Vec2 position;
        TouchPhase phase = TouchPhase::Ended;
        int line = 0;  // the command that pressed it
    };
    struct Failure {
        std::string message;
    };

    void Execute(const ScriptCommand& command);
    void Frame();
    [[noreturn]] void Fail(const std::string& what) const;

    // Gestures.
    Vec2 Aim(const ScriptTarget& target);
    Vec3 AimWorld(const ScriptTarget& target);
    Vec2 ToScreen(Vec3 world, const std::string& what);
    int FreeFinger(std::optional<int> wanted);
    int HeldFinger(std::optional<int> wanted, const char* command);
    void Down(int finger, Vec2 at);
    void Up(int finger);
    void Slide(int finger, Vec2 from, Vec2 to, long frames, std::optional<int> steps);

    ScriptHost& _host;
    std::ostream& _out;
    const Script* _script = nullptr;
    const ScriptCommand* _command = nullptr;
    std::optional<ScriptConditions> _conditions;
    double _step = DEFAULT_STEP;
    long _frames = 0;
    std::array<Finger, 10> _fingers{};
    std::set<KeyCode> _keysHeld;
    std::vector<KeyCode> _keysDown, _keysUp;
    Vec3 _acceleration{0, -1, 0};
};

}  // namespace engine
