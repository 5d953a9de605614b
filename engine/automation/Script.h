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
    std::optional<int> level;  // none: `no level`, no level is being played (the menu)
};
struct SoundCondition {
    enum class Count { Any, Exactly, AtLeast, AtMost };
    std::string clip;
    bool ever = false;   // the whole run, not only since the last check of this clip
    bool played = true;  // false: "not played"
    Count count = Count::Any;
    int times = 1;  // with Exactly, AtLeast, AtMost
};
// `/Door:SpriteRenderer.color.a == 0`, `/Fridge position.x > 1.5`, `/Knob rotation == 90`: a
// reflected field of a component, or the world position, rotation or scale of an object.
struct FieldCondition {
    enum class Property { Field, Position, Rotation, Scale };
    ScriptTarget target;
    Property property = Property::Field;
    std::string typeName;  // Field: the component type (or a base of it)
    std::string field;     // Field: the field's name
    int element = -1;      // .x .y .z (.r .g .b .a): one element of the value; -1: all of it
    KeyCondition::Op op = KeyCondition::Op::Equal;
    nlohmann::json value;   // a number, or an array of them, or any JSON for a field
    double tolerance = -1;  // `within D`; negative: the default of the property
    std::string subject;    // as written: "/Door:SpriteRenderer.color.a", "/Fridge position.x"
};
struct TextCondition {
    std::string text;
    bool contains = false;  // else the whole content must equal it
};
struct TapCountCondition {
    int count = 0;
};
// A condition the game registered (ScriptExtensions): its name and the words after it.
struct ExtensionCondition {
    std::string name;
    std::vector<std::string> words;
};
using ScriptCondition =
    std::variant<KeyCondition, ActiveCondition, LevelCondition, SoundCondition, TextCondition,
                 TapCountCondition, FieldCondition, ExtensionCondition>;
// The condition as a script would write it: `key "LEVEL001_STATE" == 2`.
std::string DescribeCondition(const ScriptCondition& condition);
// A value as a script writes it: 0.5, (1, 2.5) for a list of numbers, JSON otherwise.
std::string DescribeScriptValue(const nlohmann::json& value);
// " word word": each word bare when it is a plain word, quoted otherwise.
std::string DescribeWords(const std::vector<std::string>& words);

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
// A command the game registered (ScriptExtensions); it takes no frames.
struct ExtensionCommand {
    std::string name;
    std::vector<std::string> words;
};

using ScriptAction =
    std::variant<WaitCommand, WaitUntilCommand, PressCommand, ReleaseCommand, MoveCommand,
                 TapCommand, HoldCommand, DragCommand, SwipeCommand, TiltCommand, ShakeCommand,
                 KeyCommand, ScreenshotCommand, ExpectCommand, LogCommand, ExtensionCommand>;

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
