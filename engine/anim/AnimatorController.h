// An animation state machine as data, shared by every animator that plays it: parameters
// (triggers, bools, ints, floats), layers of named states, and in each state tracks of keyframes
// on properties of the object or its children, events that call a method at a time in the state,
// and transitions to other states on conditions or at the state's end. Loaded from JSON
// ("anim/Splash.json"); see Parse for the format.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;  // bools as 0/1
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = -1;  // index into parameters
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int to = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;               // normalised time in the source state
    bool canTransitionToSelf = true;  // transitions from any state only
};

// A property of the object at `path` (relative to the animator; "" is its own object):
// `component` names the component type (empty: the first that has the property).
struct AnimatorTrack {
    std::string path;
    std::string component;
    std::string property;  // "localPosition.x", "color.a", "alpha"
    AnimationCurve curve;
};

struct AnimatorEvent {
    float time = 0;  // seconds into the state
    std::string method;
    std::string target;  // object path relative to the animator; "" is its own object
    MethodArg argument;
};

struct AnimatorState {
    std::string name;
    float length = 0;  // seconds; the last key or event unless given
    bool loop = false;
    float speed = 1;
    // Properties this state does not animate go back to the values they had when the animator
    // bound them, as the state is entered.
    bool writeDefaults = true;
    std::vector<AnimatorTrack> tracks;
    std::vector<AnimatorEvent> events;  // in time order
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    int FindState(std::string_view stateName) const;
};

class AnimatorController final : public Asset {
public:
    explicit AnimatorController(std::string path) : Asset(std::move(path)) {}

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view parameterName) const;

    // The format (a single-layer controller may put "defaultState", "states" and "anyState" at
    // the top instead of "layers"):
    //   {"parameters": [{"name": "Open", "type": "bool", "default": false}],
    //    "layers": [{"name": "Base", "defaultState": "Idle",
    //      "states": [{"name": "Idle"},
    //                 {"name": "Show", "length": 1, "loop": false, "speed": 1,
    //                  "tracks": [{"path": "Panel/Star", "property": "localPosition.y",
    //                              "keys": [[0, -8], [1, 0, "OutBack"]]},
    //                             {"component": "SpriteRenderer", "property": "color.a",
    //                              "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1}]},
    //                             {"property": "localScale", "keys": [[0, [0, 0, 1]], [0.5, [1, 1,
    //                             1]]]}],
    //                  "events": [{"time": "end", "method": "OnShown"}],
    //                  "transitions": [{"to": "Idle", "exitTime": 1}]}],
    //      "anyState": [{"to": "Show", "trigger": "Show"}]}]}
    // A key is [time, value, ease?] or {"time", "value", "ease", "hold"}; a value given as an
    // array animates the property's x, y, z (r, g, b, a for colours) at once. Triggers named by
    // transitions need no declaration. A transition with neither conditions nor "exitTime"
    // happens at the state's end. Null, with messages naming `file` and the JSON path, when
    // anything is wrong.
    static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& json, std::string path,
                                                     const std::string& file,
                                                     std::vector<std::string>& errors);

private:
    std::map<std::string, int, std::less<>> _parameterIndex;
    friend class AnimatorControllerParser;
};

}  // namespace engine
