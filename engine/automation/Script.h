// A parsed play script: the commands of one file, each with the line it came from. The parser
// (ScriptParser) builds it and the runner (ScriptRunner) plays it; nothing here touches a scene.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

// A length of game time: seconds, or an exact number of frames.
struct ScriptDuration {
    double seconds = 0;
    long frames = -1;  // >= 0: counted in frames, seconds unused

    static ScriptDuration Seconds(double s) { return {s, -1}; }
    static ScriptDuration Frames(long f) { return {0, f}; }
    // Frames at the given fixed step (at least `minimum`).
    long ToFrames(double step, long minimum = 0) const;
    std::string ToString() const;  // "0.5 s", "3 frames"
};

// `Cell[id=3]`: a component field compared with a JSON value.
struct ScriptFieldFilter {
    std::string field;
    nlohmann::json value;
};

// What a gesture or an expectation is about: an object by scene path, the n-th (or the one whose
// fields match) active object with a component type, or a point of the world.
struct ScriptTarget {
    enum class Kind { Path, Component, Point };
    Kind kind = Kind::Path;
    std::string path;      // Path: "/Level/Door"
    std::string typeName;  // Component: a registered component type
    int index = 0;         // Component: among the matching objects, in scene order
    std::vector<ScriptFieldFilter> filters;
    Vec2 point;        // Point: world x, y
    std::string text;  // as written, for messages
};

// --- Conditions (expect ..., wait until ...).
struct KeyCondition {
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Exists, Missing };
    std::string key;
    Op op = Op::Equal;
    std::variant<std::int32_t, std::string> value;
};
struct ActiveCondition {
    enum class State { Active, Inactive, Missing };
    ScriptTarget target;
    State state = State::Active;
};
struct LevelCondition {
    int level = 0;
};
struct SoundCondition {
    std::string clip;
    bool ever = false;   // the whole run, not only since the last sound check
    bool played = true;  // false: "not played"
};
struct TextCondition {
    std::string text;
    bool contains = false;  // else the whole content must equal it
};
struct TapCountCondition {
    int count = 0;
};
using ScriptCondition = std::variant<KeyCondition, ActiveCondition, LevelCondition, SoundCondition,
                                     TextCondition, TapCountCondition>;
// The condition as a script would write it: `key "LEVEL001_STATE" == 2`.
std::string DescribeCondition(const ScriptCondition& condition);

// --- Commands.
struct WaitCommand {
    ScriptDuration duration;
};
struct WaitUntilCommand {
    ScriptCondition condition;
    ScriptDuration timeout;
};
struct PressCommand {
    ScriptTarget target;
    std::optional<int> finger;
};
struct ReleaseCommand {
    std::optional<int> finger;
};
struct MoveCommand {  // a held finger slides to a target
    ScriptTarget to;
    std::optional<int> finger;
    ScriptDuration duration;
    std::optional<int> steps;
};
struct TapCommand {
    ScriptTarget target;
    std::optional<int> finger;
    int taps = 1;  // 2: double-tap
};
struct HoldCommand {
    ScriptTarget target;
    ScriptDuration duration;
    std::optional<int> finger;
};
struct DragCommand {
    ScriptTarget from;
    ScriptTarget to;
    ScriptDuration duration;
    std::optional<int> steps;  // positions the finger passes through (default: one per frame)
    std::optional<int> finger;
};
struct SwipeCommand {
    enum class Direction { Up, Down, Left, Right };
    Direction direction = Direction::Up;
    float distance = 1;                // world units
    std::optional<ScriptTarget> from;  // default: the centre of the view
    ScriptDuration duration;
    std::optional<int> finger;
};
struct TiltCommand {
    Vec3 acceleration;
    std::string text;  // "left", "0.5 -0.8 0"
};
struct ShakeCommand {
    ScriptDuration duration;
    float power = 1;  // size of each swing, in units of gravity
};
struct KeyCommand {
    enum class Action { Press, Down, Up };
    Action action = Action::Press;
    KeyCode key = KeyCode::None;
};
struct ScreenshotCommand {
    std::string path;
};
struct ExpectCommand {
    ScriptCondition condition;
};
struct LogCommand {
    std::string message;
};

using ScriptAction =
    std::variant<WaitCommand, WaitUntilCommand, PressCommand, ReleaseCommand, MoveCommand,
                 TapCommand, HoldCommand, DragCommand, SwipeCommand, TiltCommand, ShakeCommand,
                 KeyCommand, ScreenshotCommand, ExpectCommand, LogCommand>;

struct ScriptCommand {
    int line = 0;
    std::string source;  // the line as written, without its comment
    ScriptAction action;
};

struct Script {
    std::string file;  // as given to the parser; messages start with it
    std::vector<ScriptCommand> commands;
};

}  // namespace engine
