// Reading controllers from JSON. Every problem is reported with the file and the JSON path, and
// the whole controller is refused, so a broken animation never half-plays.
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "engine/assets/AssetLoadContext.h"
#include "engine/assets/AssetLoaderRegistry.h"

namespace engine {

using nlohmann::json;

// Turns controller JSON into an AnimatorController whose names are already resolved: transitions
// hold state indices and conditions hold parameter indices. The asset loader reads the text and
// hands it to Parse, which walks it from parameters to layers, and in each layer from states to
// transitions and the default state. That order matters, because a name must be known before
// something refers to it. Problems are collected in a shared error list while parsing goes on, so
// one load can report several mistakes. One new entry in that list is enough for the half-filled
// controller to be dropped and null returned.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Returns the parameter's position in `parameters`, or -1 for an unknown name. The parser uses the
// -1 both to spot duplicates and to decide whether a trigger must be created.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    auto it = _parameterIndex.find(parameterName);
    return it == _parameterIndex.end() ? -1 : it->second;
}

// Fills the controller it is given and appends to the caller's error list. It holds references to
// the controller, the file name and the list, so all three must outlive it. Helpers that fail
// leave usable values behind where they can, so that one mistake does not set off a chain of
// misleading follow-up errors.
class AnimatorControllerParser {
public:
    AnimatorControllerParser(AnimatorController& c, const std::string& file,
                             std::vector<std::string>& errors)
        : _c(c), _file(file), _errors(errors) {}

    // Accepts two layouts: a "layers" array, or a single layer whose fields sit at the top level
    // beside "parameters". The presence of "layers" decides, so a top-level "states" next to it is
    // reported as an unknown key.
    void Parse(const json& j) {
        if (!j.is_object()) return Error("", "a controller is a JSON object");
        const bool layered = j.contains("layers");
        if (layered) {
            CheckKeys(j, "", {"parameters", "layers"});
        } else {
            CheckKeys(j, "", {"parameters", "name", "defaultState", "states", "anyState"});
        }
        // Parameters come before the layers because conditions look them up by name. A condition
        // read earlier would find nothing and be refused.
        if (j.contains("parameters")) ParseParameters(j["parameters"], "/parameters");
        if (layered) {
            const json& layers = j["layers"];
            if (!layers.is_array() || layers.empty())
                return Error("/layers", "expected a non-empty array of layers");
            for (size_t i = 0; i < layers.size(); ++i) {
                // The layer is added first and filled in place. The reference from back() stays
                // valid because ParseLayer adds no layers.
                _c.layers.emplace_back();
                ParseLayer(layers[i], "/layers/" + std::to_string(i), _c.layers.back(), i);
            }
        } else {
            _c.layers.emplace_back();
            ParseLayer(j, "", _c.layers.back(), 0);
        }
    }

private:
    // Builds "file: path: message". The root has an empty path and is shown as "/", so a missing
    // name in the second state of a single-layer file reads "file: /states/1: needs "name"".
    void Error(const std::string& path, const std::string& what) {
        _errors.push_back(_file + ": " + (path.empty() ? "/" : path) + ": " + what);
    }

    // Reports keys outside the allowed list, so a misspelt optional key such as "exittime" becomes
    // an error instead of being silently ignored. Parsing of the object goes on afterwards. A key
    // added to the format must also be added to the list at the matching call.
    void CheckKeys(const json& o, const std::string& path,
                   std::initializer_list<std::string_view> allowed) {
        for (const auto& [key, value] : o.items())
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                Error(path + "/" + key, "unknown key \"" + key + "\"");
    }

    // Returns true only when `out` was set. On a missing, empty or wrongly typed value `out` keeps
    // what it had, which lets callers preload a default such as the layer's name or the mode "if".
    // A missing key is an error only when `required`; a present but bad value is one either way.
    bool String(const json& o, const char* key, const std::string& path, std::string& out,
                bool required) {
        if (!o.contains(key)) {
            if (required) Error(path, std::string("needs \"") + key + "\"");
            return false;
        }
        if (!o[key].is_string() || o[key].get_ref<const std::string&>().empty()) {
            Error(path + "/" + key, "expected a non-empty string");
            return false;
        }
        out = o[key].get<std::string>();
        return true;
    }

    // False means either absent, which is silent, or not a number, which is reported. In both
    // cases `out` is untouched. A caller that insists on the key has to check for its absence
    // itself, as ParseCondition does for "threshold".
    bool Number(const json& o, const char* key, const std::string& path, float& out) {
        if (!o.contains(key)) return false;
        if (!o[key].is_number()) {
            Error(path + "/" + key, "expected a number");
            return false;
        }
        out = o[key].get<float>();
        return true;
    }

    bool Bool(const json& o, const char* key, const std::string& path, bool& out) {
        if (!o.contains(key)) return false;
        if (!o[key].is_boolean()) {
            Error(path + "/" + key, "expected true or false");
            return false;
        }
        out = o[key].get<bool>();
        return true;
    }

    // Keeps the name index and the `parameters` array in step: the index stored is the position
    // the new entry is about to take. Callers check first that the name is new, since emplace
    // would not replace an existing entry.
    int AddParameter(std::string name, AnimatorParameterType type, float value) {
        const int index = static_cast<int>(_c.parameters.size());
        // The name is copied here and moved on the next line. Swapping the two would index a
        // moved-from string.
        _c._parameterIndex.emplace(name, index);
        _c.parameters.push_back({std::move(name), type, value});
        return index;
    }

    // A bad entry is reported and skipped, and the remaining ones are still read. For a repeated
    // name the first declaration stays.
    void ParseParameters(const json& a, const std::string& path) {
        if (!a.is_array()) return Error(path, "expected an array of parameters");
        for (size_t i = 0; i < a.size(); ++i) {
            const std::string at = path + "/" + std::to_string(i);
            const json& p = a[i];
            if (!p.is_object()) {
                Error(at, "expected {\"name\", \"type\"}");
                continue;
            }
            CheckKeys(p, at, {"name", "type", "default"});
            std::string name, type;
            if (!String(p, "name", at, name, true) || !String(p, "type", at, type, true)) continue;
            if (_c.FindParameter(name) >= 0) {
                Error(at + "/name", "a second parameter named \"" + name + "\"");
                continue;
            }
            AnimatorParameterType t;
            if (type == "trigger")
                t = AnimatorParameterType::Trigger;
            else if (type == "bool")
                t = AnimatorParameterType::Bool;
            else if (type == "int")
                t = AnimatorParameterType::Int;
            else if (type == "float")
                t = AnimatorParameterType::Float;
            else {
                Error(at + "/type", "unknown parameter type \"" + type +
                                        "\": expected trigger, bool, int or float");
                continue;
            }
            // Values of every type are held as a float, with bools as 0 or 1. The default must
            // match the declared type: 1 does not fit a bool, nor 1.5 an int, while a float
            // accepts 2 as well as 2.5. A trigger matches no branch, so giving it a default is an
            // error.
            float value = 0;
            if (p.contains("default")) {
                const json& d = p["default"];
                if (t == AnimatorParameterType::Bool && d.is_boolean())
                    value = d.get<bool>() ? 1.0f : 0.0f;
                else if (t == AnimatorParameterType::Int && d.is_number_integer())
                    value = d.get<float>();
                else if (t == AnimatorParameterType::Float && d.is_number())
                    value = d.get<float>();
                else
                    Error(at + "/default", "does not fit a " + type + " parameter");
            }
            // Added even when the default was wrong, with value 0, so that conditions naming this
            // parameter do not report it as missing too.
            AddParameter(name, t, value);
        }
    }

    // Reads one layer in two passes over its states, then the any-state transitions and the
    // default state. `path` is empty for the single-layer layout, and `index` serves only to make
    // up a name.
    void ParseLayer(const json& l, const std::string& path, AnimatorLayer& layer, size_t index) {
        if (!l.is_object()) return Error(path, "a layer is a JSON object");
        // With an empty path the layer is the root object, whose keys Parse has already checked.
        // Checking again here would reject "parameters".
        if (!path.empty()) CheckKeys(l, path, {"name", "defaultState", "states", "anyState"});
        // The made-up name stands unless the file gives one: the first layer is "Base Layer", the
        // second "Layer 1".
        layer.name = index == 0 ? "Base Layer" : "Layer " + std::to_string(index);
        String(l, "name", path, layer.name, false);
        if (!l.contains("states") || !l["states"].is_array() || l["states"].empty())
            return Error(path + "/states", "expected a non-empty array of states");
        const json& states = l["states"];
        for (size_t i = 0; i < states.size(); ++i) {
            AnimatorState s;
            const std::string at = path + "/states/" + std::to_string(i);
            ParseState(states[i], at, s);
            // The state is not in the layer yet, so a match is an earlier state. An empty name
            // means ParseState has already reported a problem, and comparing it would only add
            // noise.
            if (!s.name.empty() && layer.FindState(s.name) >= 0)
                Error(at + "/name", "a second state named \"" + s.name + "\"");
            // Pushed even when the state was faulty or a duplicate. The second pass pairs
            // `states[i]` with `layer.states[i]`, so skipping one would shift the transitions of
            // those after it.
            layer.states.push_back(std::move(s));
        }
        // Transitions name their targets, so they are read once every state is known.
        for (size_t i = 0; i < states.size(); ++i) {
            const std::string at = path + "/states/" + std::to_string(i) + "/transitions";
            // A state that is not an object was reported in the first pass, so it is passed over
            // quietly here.
            if (!states[i].is_object() || !states[i].contains("transitions")) continue;
            ParseTransitions(states[i]["transitions"], at, layer, layer.states[i].transitions,
                             false);
        }
        if (l.contains("anyState"))
            ParseTransitions(l["anyState"], path + "/anyState", layer, layer.anyStateTransitions,
                             true);
        std::string initial;
        if (String(l, "defaultState", path, initial, false)) {
            layer.defaultState = layer.FindState(initial);
            if (layer.defaultState < 0) {
                Error(path + "/defaultState", "no state named \"" + initial + "\"");
                layer.defaultState = 0;
            }
        }
    }

    // Reads everything about a state except its transitions. Tracks and events come before the
    // length, because the length is checked against the latest key or event, or taken from it when
    // the file gives none.
    void ParseState(const json& s, const std::string& path, AnimatorState& state) {
        if (!s.is_object()) return Error(path, "a state is a JSON object");
        CheckKeys(s, path,
                  {"name", "length", "loop", "speed", "writeDefaults", "tracks", "events",
                   "transitions"});
        String(s, "name", path, state.name, true);
        Bool(s, "loop", path, state.loop);
        Bool(s, "writeDefaults", path, state.writeDefaults);
        // Speed 0 is accepted and holds the state still. After a negative one, 1 is put back so
        // that the rest of the state can still be checked.
        if (Number(s, "speed", path, state.speed) && state.speed < 0) {
            Error(path + "/speed", "a state cannot play backwards");
            state.speed = 1;
        }
        float longest = 0;
        if (s.contains("tracks")) {
            const json& tracks = s["tracks"];
            if (!tracks.is_array()) {
                Error(path + "/tracks", "expected an array of tracks");
            } else {
                for (size_t i = 0; i < tracks.size(); ++i)
                    ParseTrack(tracks[i], path + "/tracks/" + std::to_string(i), state.tracks);
            }
            // Compares curve lengths rather than JSON entries, as one entry with array values
            // becomes several tracks.
            for (const auto& t : state.tracks) longest = std::max(longest, t.curve.length());
        }
        // Holds positions in `state.events`, not times: what "end" means is unknown until the
        // length is settled below. The positions stay valid because nothing is sorted before they
        // are used.
        std::vector<size_t> atEnd;  // events placed at the end
        if (s.contains("events")) {
            const json& events = s["events"];
            if (!events.is_array()) {
                Error(path + "/events", "expected an array of events");
            } else {
                for (size_t i = 0; i < events.size(); ++i) {
                    bool end = false;
                    AnimatorEvent e;
                    if (ParseEvent(events[i], path + "/events/" + std::to_string(i), e, end)) {
                        if (end)
                            atEnd.push_back(state.events.size());
                        else
                            longest = std::max(longest, e.time);
                        state.events.push_back(std::move(e));
                    }
                }
            }
        }
        // An explicit length may exceed the content, which leaves a tail after the last key: keys
        // up to 1 with a length of 1.5 give half a second more. A length of 0.8 with those keys is
        // refused.
        float length = 0;
        if (Number(s, "length", path, length)) {
            if (length < 0) {
                Error(path + "/length", "a length cannot be negative");
                length = 0;
            } else if (length < longest) {
                Error(path + "/length",
                      "shorter than the state's keys or events (" + json(longest).dump() + " s)");
            }
            state.length = length;
        } else {
            state.length = longest;
        }
        // Must run after the length is known and before the sort, which would otherwise order
        // these events by a time not yet filled in and make the stored positions point at other
        // events.
        for (size_t index : atEnd) state.events[index].time = state.length;
        // Puts events in time order whatever their order in the file. The sort is stable, so
        // events at the same time keep their file order; two "end" events stay as written.
        std::stable_sort(
            state.events.begin(), state.events.end(),
            [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
        // Length 0 is fine for a state that does not loop, such as a pose with single keys at time
        // 0. A loop would repeat passes of no duration.
        if (state.loop && state.length <= 0)
            Error(path + "/loop", "a looping state needs a length");
    }

    // A key: [time, value, ease?] or {"time", "value", "ease"?, "hold"?}.
    bool ParseKey(const json& k, const std::string& path, Keyframe& key, json& value) {
        // Starts as null, meaning that no easing was given, and then the key keeps its default. A
        // null written in the file is treated the same way.
        json ease;
        if (k.is_array()) {
            if (k.size() < 2 || k.size() > 3 || !k[0].is_number()) {
                Error(path, "expected [time, value] or [time, value, ease]");
                return false;
            }
            key.time = k[0].get<float>();
            // The value is handed back unchecked, because whether its shape is right depends on
            // the other keys of the track. ParseTrack compares them.
            value = k[1];
            if (k.size() == 3) ease = k[2];
        } else if (k.is_object()) {
            CheckKeys(k, path, {"time", "value", "ease", "hold"});
            if (!k.contains("time") || !k["time"].is_number() || !k.contains("value")) {
                Error(path, "a key needs a numeric \"time\" and a \"value\"");
                return false;
            }
            key.time = k["time"].get<float>();
            value = k["value"];
            if (k.contains("ease")) ease = k["ease"];
            Bool(k, "hold", path, key.hold);
        } else {
            Error(path, "expected a key [time, value, ease?] or an object");
            return false;
        }
        if (key.time < 0) {
            Error(path, "a key's time cannot be negative");
            return false;
        }
        if (!ease.is_null()) {
            // Anything but a string yields no easing without reaching ParseEase, so a number and
            // an unknown name end in the same error.
            const auto e = ease.is_string() ? ParseEase(ease.get<std::string>()) : std::nullopt;
            if (!e) {
                Error(path, "unknown easing " + ease.dump() +
                                " (\"Linear\", \"OutQuad\", \"InOutBack\"...)");
                return false;
            }
            key.ease = *e;
        }
        return true;
    }

    // Appends one track for plain numbers, or one per component for arrays. Nothing is appended
    // until all keys have passed, so a bad key drops the whole track instead of leaving some of
    // its channels.
    void ParseTrack(const json& t, const std::string& path, std::vector<AnimatorTrack>& out) {
        if (!t.is_object()) return Error(path, "a track is a JSON object");
        CheckKeys(t, path, {"path", "component", "property", "keys"});
        AnimatorTrack track;
        if (t.contains("path")) {
            // Unlike the component, the path may be an empty string, which is why it is not read
            // through String.
            if (!t["path"].is_string()) return Error(path + "/path", "expected an object path");
            track.path = t["path"].get<std::string>();
        }
        String(t, "component", path, track.component, false);
        if (!String(t, "property", path, track.property, true)) return;
        if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
            return Error(path + "/keys", "expected a non-empty array of keys");
        const json& keys = t["keys"];
        std::vector<Keyframe> frames;
        std::vector<json> values;
        for (size_t i = 0; i < keys.size(); ++i) {
            Keyframe k;
            json v;
            const std::string at = path + "/keys/" + std::to_string(i);
            if (!ParseKey(keys[i], at, k, v)) return;
            // Equal times are allowed; only a step back is refused. Times 0, 0.5, 0.5, 1 pass, and
            // 0, 0.5, 0.4 stops at the third key.
            if (!frames.empty() && k.time < frames.back().time)
                return Error(at, "keys must be in time order");
            frames.push_back(k);
            values.push_back(std::move(v));
        }
        // All numbers: one channel. All arrays of one size: one channel per component.
        size_t width = 0;
        // `width` is 0 until the first key sets it, then each later key must match. Numbers count
        // as 1 and arrays as their size plus 1, so a three-component value gives 4.
        for (size_t i = 0; i < values.size(); ++i) {
            const json& v = values[i];
            const std::string at = path + "/keys/" + std::to_string(i);
            size_t w = 0;
            if (v.is_number()) {
                w = 1;
            } else if (v.is_array() && v.size() >= 2 && v.size() <= 4 &&
                       std::all_of(v.begin(), v.end(),
                                   [](const json& e) { return e.is_number(); })) {
                w = v.size() + 1;  // shifted so a 1-wide array differs from a number
            } else {
                return Error(at, "a key's value is a number or an array of 2 to 4 numbers");
            }
            if (width && w != width) return Error(at, "every key of a track has the same shape");
            width = w;
        }
        if (width == 1) {
            for (size_t i = 0; i < frames.size(); ++i) frames[i].value = values[i].get<float>();
            track.curve = AnimationCurve(std::move(frames));
            out.push_back(std::move(track));
            return;
        }
        std::string lower = track.property;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // A property whose name ends in "color", in any letter case, gets colour suffixes.
        // "tintColor" with three components becomes "tintColor.r", ".g" and ".b", while "position"
        // becomes ".x", ".y" and ".z".
        const bool colour = lower.size() >= 5 && lower.compare(lower.size() - 5, 5, "color") == 0;
        const char* suffixes = colour ? "rgba" : "xyzw";
        // The bound undoes the shift by one: a width of 4 runs c through 0, 1 and 2. Four
        // components are the most accepted above, which matches the length of the suffix strings.
        for (size_t c = 0; c + 1 < width; ++c) {
            AnimatorTrack channel = track;
            channel.property += std::string(".") + suffixes[c];
            // Each channel gets its own copy of the keys, so times, easing and hold are shared by
            // the components and only the values differ.
            std::vector<Keyframe> f = frames;
            for (size_t i = 0; i < f.size(); ++i) f[i].value = values[i][c].get<float>();
            channel.curve = AnimationCurve(std::move(f));
            out.push_back(std::move(channel));
        }
    }

    // Returns false if the event must be dropped. For "end" it sets `atEnd` and leaves the time
    // alone; ParseState fills it in once it knows the state's length.
    bool ParseEvent(const json& e, const std::string& path, AnimatorEvent& event, bool& atEnd) {
        if (!e.is_object()) {
            Error(path, "an event is {\"time\", \"method\"}");
            return false;
        }
        CheckKeys(e, path, {"time", "method", "target", "argument"});
        if (!String(e, "method", path, event.method, true)) return false;
        if (!e.contains("time")) {
            Error(path, "needs \"time\" (seconds, or \"end\")");
            return false;
        }
        const json& t = e["time"];
        if (t.is_string() && t.get_ref<const std::string&>() == "end") {
            atEnd = true;
        } else if (t.is_number() && t.get<float>() >= 0) {
            event.time = t.get<float>();
        } else {
            Error(path + "/time", "expected seconds (0 or more) or \"end\"");
            return false;
        }
        if (e.contains("target")) {
            if (!e["target"].is_string()) {
                Error(path + "/target", "expected an object path");
                return false;
            }
            event.target = e["target"].get<std::string>();
        }
        if (e.contains("argument")) {
            const json& a = e["argument"];
            // The JSON type picks the type of the stored argument: 3 is kept as an int, 3.0 as a
            // float. Integers are tested before numbers in general, since is_number is true for
            // them too.
            if (a.is_boolean())
                event.argument = a.get<bool>();
            else if (a.is_number_integer())
                event.argument = a.get<int>();
            else if (a.is_number())
                event.argument = a.get<float>();
            else if (a.is_string())
                event.argument = a.get<std::string>();
            else {
                Error(path + "/argument", "expected a boolean, number or string");
                return false;
            }
        }
        return true;
    }

    // Keeps the transitions in file order and leaves out those that fail, while the others are
    // still read and checked.
    void ParseTransitions(const json& a, const std::string& path, const AnimatorLayer& layer,
                          std::vector<AnimatorTransition>& out, bool fromAny) {
        if (!a.is_array()) return Error(path, "expected an array of transitions");
        for (size_t i = 0; i < a.size(); ++i) {
            AnimatorTransition tr;
            if (ParseTransition(a[i], path + "/" + std::to_string(i), layer, tr, fromAny))
                out.push_back(std::move(tr));
        }
    }

    // Used for a state's own transitions and for those from any state, told apart by `fromAny`.
    // The target has to be in `layer` already, so a transition cannot lead into another layer.
    bool ParseTransition(const json& t, const std::string& path, const AnimatorLayer& layer,
                         AnimatorTransition& tr, bool fromAny) {
        if (!t.is_object()) {
            Error(path, "a transition is {\"to\", ...}");
            return false;
        }
        // From any state a transition waits for its conditions only: an exit time there would
        // belong to whichever state happens to play.
        if (fromAny)
            CheckKeys(t, path, {"to", "trigger", "conditions", "canTransitionToSelf"});
        else
            CheckKeys(t, path, {"to", "trigger", "conditions", "exitTime"});
        std::string to;
        if (!String(t, "to", path, to, true)) return false;
        tr.to = layer.FindState(to);
        if (tr.to < 0) {
            Error(path + "/to", "no state named \"" + to + "\"");
            return false;
        }
        std::string trigger;
        if (String(t, "trigger", path, trigger, false)) {
            int p = _c.FindParameter(trigger);
            // A trigger need not be declared: its first use here creates it, unset. Later
            // transitions find the same parameter by name. A misspelt trigger therefore becomes a
            // new parameter rather than an error, while a name under "conditions" must already
            // exist.
            if (p < 0) p = AddParameter(trigger, AnimatorParameterType::Trigger, 0);
            // The name may belong to a declared bool, int or float, which "trigger" cannot test.
            // Those go under "conditions".
            if (_c.parameters[static_cast<size_t>(p)].type != AnimatorParameterType::Trigger) {
                Error(path + "/trigger", "\"" + trigger + "\" is not a trigger");
                return false;
            }
            // The trigger becomes an ordinary condition, placed ahead of those listed under
            // "conditions".
            tr.conditions.push_back({p, AnimatorCondition::Mode::If, 0});
        }
        if (t.contains("conditions")) {
            const json& cs = t["conditions"];
            if (!cs.is_array()) {
                Error(path + "/conditions", "expected an array of conditions");
                return false;
            }
            for (size_t i = 0; i < cs.size(); ++i) {
                AnimatorCondition c;
                if (!ParseCondition(cs[i], path + "/conditions/" + std::to_string(i), c))
                    return false;
                tr.conditions.push_back(c);
            }
        }
        if (Number(t, "exitTime", path, tr.exitTime)) {
            if (tr.exitTime < 0) {
                Error(path + "/exitTime", "an exit time cannot be negative");
                return false;
            }
            tr.hasExitTime = true;
        }
        // Must come before the next check, which would otherwise give a bare any-state transition
        // an exit time.
        if (fromAny && tr.conditions.empty()) {
            Error(path, "a transition from any state needs a trigger or conditions");
            return false;
        }
        // A transition with just "to" waits for the end of its state, where normalized time
        // reaches 1. With a trigger or conditions and no "exitTime" it gets no exit time, so it
        // does not have to wait for the end.
        if (!tr.hasExitTime && tr.conditions.empty()) {  // "then go on to ...": at the end
            tr.hasExitTime = true;
            tr.exitTime = 1;
        }
        if (fromAny) Bool(t, "canTransitionToSelf", path, tr.canTransitionToSelf);
        return true;
    }

    // Resolves the parameter first, because its type decides which modes are allowed and whether a
    // threshold is needed.
    bool ParseCondition(const json& c, const std::string& path, AnimatorCondition& out) {
        if (!c.is_object()) {
            Error(path, "a condition is {\"parameter\", \"mode\", \"threshold\"}");
            return false;
        }
        CheckKeys(c, path, {"parameter", "mode", "threshold"});
        // "if" is the mode when none is given, which suits bools and triggers. An int or float
        // without a mode fails the check below, so numeric conditions must name theirs.
        std::string name, mode = "if";
        if (!String(c, "parameter", path, name, true)) return false;
        out.parameter = _c.FindParameter(name);
        if (out.parameter < 0) {
            Error(path + "/parameter", "no parameter named \"" + name + "\"");
            return false;
        }
        String(c, "mode", path, mode, false);
        using M = AnimatorCondition::Mode;
        const std::pair<const char*, M> modes[] = {
            {"if", M::If},     {"ifNot", M::IfNot},   {"greater", M::Greater},
            {"less", M::Less}, {"equals", M::Equals}, {"notEqual", M::NotEqual}};
        bool known = false;
        for (const auto& [n, m] : modes)
            if (mode == n) {
                out.mode = m;
                known = true;
            }
        if (!known) {
            Error(path + "/mode", "unknown mode \"" + mode +
                                      "\": expected if, ifNot, greater, less, equals or notEqual");
            return false;
        }
        const auto type = _c.parameters[static_cast<size_t>(out.parameter)].type;
        const bool numeric =
            type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
        // Numbers take the four comparisons, bools take "if" and "ifNot", and triggers take "if"
        // alone.
        const bool fits = numeric ? (out.mode != M::If && out.mode != M::IfNot)
                                  : (out.mode == M::If ||
                                     (out.mode == M::IfNot && type == AnimatorParameterType::Bool));
        if (!fits) {
            Error(path + "/mode", "\"" + mode + "\" does not apply to parameter \"" + name + "\"");
            return false;
        }
        if (!numeric) return true;
        if (!c.contains("threshold")) {
            Error(path, "needs a numeric \"threshold\"");
            return false;
        }
        return Number(c, "threshold", path, out.threshold);
    }

    AnimatorController& _c;
    const std::string& _file;
    std::vector<std::string>& _errors;
};

// Returns the finished controller, or null with the reasons appended to `errors`. The parser is a
// temporary that is gone after its statement, so the references it holds cannot dangle.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const json& j, std::string path,
                                                              const std::string& file,
                                                              std::vector<std::string>& errors) {
    auto controller = std::make_shared<AnimatorController>(std::move(path));
    // The caller's list may already hold messages, so success is judged by whether it grew, not by
    // whether it is empty.
    const size_t before = errors.size();
    AnimatorControllerParser(*controller, file, errors).Parse(j);
    if (errors.size() != before) return nullptr;
    return controller;
}

namespace {
std::shared_ptr<AnimatorController> LoadController(AssetLoadContext& ctx) {
    std::string text;
    if (!ctx.ReadFile(text)) return nullptr;
    // The arguments after the text mean no callback, no exceptions, and comments allowed.
    // Malformed text thus comes back as a discarded value, tested next, instead of being thrown.
    const json j = json::parse(text, nullptr, false, true);
    if (j.is_discarded()) {
        ctx.Error("not valid JSON");
        return nullptr;
    }
    std::vector<std::string> errors;
    auto controller = AnimatorController::Parse(j, ctx.path(), ctx.displayName(), errors);
    // The messages already carry the display name and the JSON path, so they are passed on as they
    // are.
    for (auto& e : errors) ctx.AddMessage(std::move(e));
    return controller;
}

// Registers the loader for ".json" files as a side effect of initializing this constant at program
// start. Nothing here reads the value, hence the attribute.
[[maybe_unused]] const bool kh_animator_controller_loader = AssetLoaderRegistry::Add(
    AssetLoader::For<AnimatorController>("AnimatorController", {".json"}, true, &LoadController));
}  // namespace

}  // namespace engine
