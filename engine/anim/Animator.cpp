/*
 * Runs a controller's state machine layer by layer and writes the sampled curves into the
 * properties its tracks name. Bind resolves tracks to accessors and records their starting values;
 * ResetToDefaults must follow it, to fill the parameters and enter the default states. Step hands
 * each layer to StepLayer, which takes transitions, moves the clock, fires the events it passes
 * and samples at the end. The layers share parameters and bindings. Events can call back into the
 * animator, so _generation and the Flow result tell a running step that its state was changed
 * underneath it.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <limits>
#include <map>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// A chain of states without length and with exit transitions could go round for ever.
constexpr int MAX_TRANSITIONS_PER_STEP = 64;
// A looping state far shorter than a frame at a huge speed: its events fire for this many
// passes at most per step.
constexpr double MAX_PASSES_PER_STEP = 1000;
const std::string NO_STATE;
}  // namespace

KH_REGISTER(Animator) {
    type.Field("controller", &Animator::controller);
    type.Field("speed", &Animator::speed);
    type.Field("unscaledTime", &Animator::unscaledTime);
    type.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
    type.Method("SetTrigger", &Animator::SetTrigger);
    type.Method("ResetTrigger", &Animator::ResetTrigger);
    type.Method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
    type.Method("Rebind", &Animator::Rebind);
}

Animator::~Animator() {
    if (_system) _system->Remove(this);
}

void Animator::OnEnable() {
    _system = &scene().System<AnimatorSystem>();
    // Added even without a controller: one assigned later is picked up by EnsureBound in the next
    // Step.
    _system->Add(this);
    if (!EnsureBound()) return;
    // With keepStateOnDisable set, state, clock and parameters carry on from where they stood,
    // unless the controller was changed meanwhile.
    if (!keepStateOnDisable) ResetToDefaults();
}

void Animator::OnDisable() {
    if (_system) _system->Remove(this);
}

std::string Animator::Where() const {
    return "Animator " + transform()->path() + (_bound ? " (" + _bound->path() + ")" : "");
}

// Compares pointers, so a controller changed in the field takes effect at the next setter, Play or
// Step, while one edited in place needs Rebind. The getters are const and go on reading the old
// one until then.
bool Animator::EnsureBound() {
    if (_bound != controller) {
        Bind();
        ResetToDefaults();
    }
    return _bound != nullptr;
}

void Animator::Rebind() {
    Bind();
    ResetToDefaults();
}

void Animator::Bind() {
    // Put the old controller's properties back first, so a new one captures the real defaults.
    for (Binding& b : _bindings) b.accessor.set(b.defaultValue);
    _bound = controller;
    _bindings.clear();
    _layers.clear();
    _parameters.clear();
    ++_generation;
    if (!_bound) return;
    std::map<std::string, int> byKey;
    for (const AnimatorLayer& layer : _bound->layers) {
        LayerState ls;
        ls.trackBindings.resize(layer.states.size());
        for (size_t s = 0; s < layer.states.size(); ++s) {
            const AnimatorState& state = layer.states[s];
            for (const AnimatorTrack& track : state.tracks) {
                // Tracks that spell path, component and property alike share one binding across
                // states and layers, so its default is captured once, before this controller
                // writes to it. The line breaks keep the parts from running together: "a" and "bc"
                // differ from "ab" and "c".
                const std::string key = track.path + '\n' + track.component + '\n' + track.property;
                auto it = byKey.find(key);
                if (it == byKey.end()) {
                    int index = -1;
                    Transform* target =
                        track.path.empty() ? transform() : transform()->Find(track.path);
                    std::string why;
                    PropertyAccessor accessor;
                    if (!target)
                        why = "no object \"" + track.path + "\" under it";
                    else
                        accessor = AnimatableProperties::Bind(*target->gameObject(),
                                                              track.component, track.property, why);
                    if (accessor) {
                        index = static_cast<int>(_bindings.size());
                        const float value = accessor.get();
                        _bindings.push_back({std::move(accessor), value});
                    } else {
                        Log::WarningOnce(Where() + ": state \"" + state.name + "\" animates " +
                                         track.property + ", but " + why);
                    }
                    // A failed lookup is kept too, as -1, so it is not tried again and the list
                    // stays in step with state.tracks, which Sample walks by the same index.
                    it = byKey.emplace(key, index).first;
                }
                ls.trackBindings[s].push_back(it->second);
            }
        }
        _layers.push_back(std::move(ls));
    }
    // Which bindings each state animates, for putting the others back as it is entered.
    for (LayerState& ls : _layers) {
        // Has to wait until all tracks are bound, since each row is as long as the final
        // _bindings. If state A drives binding 0 and B drives 0 and 1, the layer's list is 0 and
        // 1, and A's row marks only 0.
        ls.animates.assign(ls.trackBindings.size(), std::vector<char>(_bindings.size(), 0));
        std::vector<char> any(_bindings.size(), 0);
        for (size_t s = 0; s < ls.trackBindings.size(); ++s)
            for (int b : ls.trackBindings[s])
                if (b >= 0)
                    ls.animates[s][static_cast<size_t>(b)] = any[static_cast<size_t>(b)] = 1;
        for (size_t b = 0; b < any.size(); ++b)
            if (any[b]) ls.bindings.push_back(static_cast<int>(b));
    }
}

void Animator::ResetToDefaults() {
    ++_generation;
    _parameters.clear();
    if (!_bound) return;
    // Triggers start at 0 whatever default the controller gives. The order is that of
    // _bound->parameters, so one index fits both.
    for (const AnimatorParameter& p : _bound->parameters)
        _parameters.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
    for (size_t l = 0; l < _layers.size(); ++l)
        Enter(static_cast<int>(l), _bound->layers[l].defaultState, 0);
}

int Animator::Parameter(std::string_view name, const char* operation) const {
    const int p = _bound ? _bound->FindParameter(name) : -1;
    if (p < 0)
        Log::WarningOnce(Where() + ": " + operation + "(\"" + std::string(name) +
                         "\"): no such parameter");
    return p;
}

void Animator::SetTrigger(const std::string& name) {
    EnsureBound();
    // Stays 1 until a transition that tests it is taken, ResetTrigger clears it or the animator is
    // reset.
    if (int p = Parameter(name, "SetTrigger"); p >= 0) _parameters[static_cast<size_t>(p)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    EnsureBound();
    if (int p = Parameter(name, "ResetTrigger"); p >= 0) _parameters[static_cast<size_t>(p)] = 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    EnsureBound();
    if (int p = Parameter(name, "SetBool"); p >= 0)
        _parameters[static_cast<size_t>(p)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
    const int p = Parameter(name, "GetBool");
    return p >= 0 && static_cast<size_t>(p) < _parameters.size() &&
           _parameters[static_cast<size_t>(p)] != 0;
}

void Animator::SetInteger(const std::string& name, int value) {
    EnsureBound();
    // Parameters of every type are stored as floats, which are exact for whole numbers up to
    // 16,777,216.
    if (int p = Parameter(name, "SetInteger"); p >= 0)
        _parameters[static_cast<size_t>(p)] = static_cast<float>(value);
}

int Animator::GetInteger(const std::string& name) const {
    const int p = Parameter(name, "GetInteger");
    return p >= 0 && static_cast<size_t>(p) < _parameters.size()
               ? static_cast<int>(std::lround(_parameters[static_cast<size_t>(p)]))
               : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    EnsureBound();
    if (int p = Parameter(name, "SetFloat"); p >= 0) _parameters[static_cast<size_t>(p)] = value;
}

float Animator::GetFloat(const std::string& name) const {
    const int p = Parameter(name, "GetFloat");
    return p >= 0 && static_cast<size_t>(p) < _parameters.size()
               ? _parameters[static_cast<size_t>(p)]
               : 0.0f;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!EnsureBound()) {
        Log::WarningOnce(Where() + ": Play(\"" + std::string(stateName) +
                         "\") without a controller");
        return;
    }
    if (layer < 0 || layer >= layerCount()) {
        Log::WarningOnce(Where() + ": Play(\"" + std::string(stateName) + "\") on layer " +
                         std::to_string(layer) + ", which it does not have");
        return;
    }
    const AnimatorLayer& l = _bound->layers[static_cast<size_t>(layer)];
    const int s = l.FindState(stateName);
    if (s < 0) {
        Log::WarningOnce(Where() + ": Play(\"" + std::string(stateName) + "\"): no such state in " +
                         l.name);
        return;
    }
    // If an event made this call, the changed number ends the layer step that fired it, so the old
    // state's time is not written over the new one.
    ++_generation;
    // Enters at once, without looking at transitions or conditions, and restarts the state if it
    // is the current one. 0.5 in a 2 second state starts at 1 second; negative values count as 0.
    Enter(layer, s, std::max(0.0f, normalizedTime) * l.states[static_cast<size_t>(s)].length);
}

bool Animator::IsInState(int layer, std::string_view stateName) const {
    return !stateName.empty() && GetCurrentStateName(layer) == stateName;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount() || !_bound) return NO_STATE;
    const int s = _layers[static_cast<size_t>(layer)].state;
    return s < 0 ? NO_STATE
                 : _bound->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s)].name;
}

float Animator::GetNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount() || !_bound) return 0;
    const LayerState& ls = _layers[static_cast<size_t>(layer)];
    if (ls.state < 0) return 0;
    const float length =
        _bound->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)].length;
    // Not wrapped or capped: 5 seconds in a 2 second state is 2.5, looping or not. A state without
    // length counts as finished, 1.
    return length > 0 ? static_cast<float>(ls.time / length) : 1.0f;
}

double Animator::GetStateTime(int layer) const {
    return layer >= 0 && layer < layerCount() ? _layers[static_cast<size_t>(layer)].time : 0.0;
}

void Animator::Enter(int layer, int state, double time) {
    LayerState& ls = _layers[static_cast<size_t>(layer)];
    const AnimatorState& s =
        _bound->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    ls.state = state;
    ls.time = time;
    // Lets FireEvents include an event that lies exactly at the entry time, which it otherwise
    // shuts out as already passed.
    ls.fresh = true;
    // Properties that other states of the layer animate and this one does not go back to their
    // captured values; with writeDefaults off they stay where the last state left them. This comes
    // before Sample, which writes the state's own.
    if (s.writeDefaults)
        for (int b : ls.bindings)
            if (!ls.animates[static_cast<size_t>(state)][static_cast<size_t>(b)])
                _bindings[static_cast<size_t>(b)].accessor.set(
                    _bindings[static_cast<size_t>(b)].defaultValue);
    Sample(layer);
}

void Animator::Sample(int layer) {
    const LayerState& ls = _layers[static_cast<size_t>(layer)];
    if (ls.state < 0) return;
    const AnimatorState& s =
        _bound->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
    double t = ls.time;
    // A loop wraps, so 5 seconds of 2 shows 1, and exactly 4 shows 0, not the end. Other states
    // hold their last moment.
    if (s.loop && s.length > 0)
        t = std::fmod(t, static_cast<double>(s.length));
    else
        t = std::min(t, static_cast<double>(s.length));
    const auto& bindings = ls.trackBindings[static_cast<size_t>(ls.state)];
    for (size_t i = 0; i < s.tracks.size(); ++i)
        if (bindings[i] >= 0)
            _bindings[static_cast<size_t>(bindings[i])].accessor.set(
                s.tracks[i].curve.Evaluate(static_cast<float>(t)));
}

// All conditions must hold, so a transition without any is ready at once.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    using M = AnimatorCondition::Mode;
    for (const AnimatorCondition& c : t.conditions) {
        const float v = _parameters[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case M::If:
                ok = v != 0;
                break;
            case M::IfNot:
                ok = v == 0;
                break;
            case M::Greater:
                ok = v > c.threshold;
                break;
            case M::Less:
                ok = v < c.threshold;
                break;
            case M::Equals:
                ok = v == c.threshold;
                break;
            case M::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

const AnimatorTransition* Animator::ReadyTransition(int layer) const {
    const LayerState& ls = _layers[static_cast<size_t>(layer)];
    const AnimatorLayer& l = _bound->layers[static_cast<size_t>(layer)];
    // Any-state transitions go before the state's own. Without the self test, one whose bool stays
    // true would enter its target again on each look, starting it over.
    for (const AnimatorTransition& t : l.anyStateTransitions)
        if ((t.canTransitionToSelf || t.to != ls.state) && ConditionsHold(t)) return &t;
    for (const AnimatorTransition& t : l.states[static_cast<size_t>(ls.state)].transitions)
        if (!t.hasExitTime && ConditionsHold(t)) return &t;
    return nullptr;
}

void Animator::Take(int layer, const AnimatorTransition& t) {
    // Uses up the triggers this transition tests and no others. Parameters are shared, so a
    // trigger taken on one layer is gone for the layers stepped after it.
    for (const AnimatorCondition& c : t.conditions)
        if (_bound->parameters[static_cast<size_t>(c.parameter)].type ==
            AnimatorParameterType::Trigger)
            _parameters[static_cast<size_t>(c.parameter)] = 0;
    Enter(layer, t.to, 0);
}

namespace {
// The first moment at or after `from` (seconds in the state) when an exit-time transition may go.
double ExitMoment(const AnimatorState& s, const AnimatorTransition& t, double from) {
    const double length = s.length;
    if (length <= 0) return from;
    const double exit = t.exitTime;
    if (s.loop && exit < 1) {  // once every pass, at that fraction of it
        // Length 2, exit 0.75, from 3: the pass is ceil(1.5 - 0.75) = 1 and the moment 1.75 * 2 =
        // 3.5. The test after it covers rounding that lands just before `from`.
        double pass = std::ceil(from / length - exit);
        double at = (pass + exit) * length;
        if (at < from) at = (pass + 1 + exit) * length;
        return at;
    }
    // An exit of 1 or more, or a state that does not loop, has a single moment; once that is past,
    // the transition may go straight away.
    return std::max(from, exit * length);
}
}  // namespace

Animator::Flow Animator::StepLayer(int layer, double seconds) {
    double remaining = seconds;
    for (int hops = 0;; ++hops) {
        if (hops > MAX_TRANSITIONS_PER_STEP) {
            Log::WarningOnce(Where() + ": more than " + std::to_string(MAX_TRANSITIONS_PER_STEP) +
                             " transitions in one step on " +
                             _bound->layers[static_cast<size_t>(layer)].name +
                             " (states without length going round?)");
            break;
        }
        // Looked at before the time left, so transitions by condition alone work in a step of 0
        // seconds or in a state with speed 0.
        if (const AnimatorTransition* t = ReadyTransition(layer)) {
            Take(layer, *t);
            continue;
        }
        const LayerState& ls = _layers[static_cast<size_t>(layer)];
        const AnimatorState& s =
            _bound->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
        const double rate = s.speed;
        if (remaining <= 0 || rate <= 0) break;
        const double from = ls.time;
        const double to = from + remaining * rate;
        // The state runs up to the first exit-time transition that may go within this step.
        const AnimatorTransition* exit = nullptr;
        double exitAt = std::numeric_limits<double>::infinity();
        for (const AnimatorTransition& t : s.transitions) {
            // Conditions are read before the events of this stretch fire, so a parameter such an
            // event sets does not alter the choice.
            if (!t.hasExitTime || !ConditionsHold(t)) continue;
            const double at = ExitMoment(s, t, from);
            // The earliest moment wins; on a tie the strict test keeps the transition listed
            // first.
            if (at <= to && at < exitAt) {
                exit = &t;
                exitAt = at;
            }
        }
        const double until = exit ? exitAt : to;
        // After a redirect or a stop the state, or the whole layer list, may be a different one,
        // so nothing of it is touched here and the layer's remaining seconds are dropped.
        if (const Flow f = FireEvents(layer, from, until); f != Flow::Continue) return f;
        _layers[static_cast<size_t>(layer)].time = until;
        if (!exit) break;
        // State time back to step time: at speed 2, an exit 0.05 state seconds ahead uses 0.025 of
        // a 0.1 second step and leaves 0.075 for the next state.
        remaining -= (until - from) / rate;
        Take(layer, *exit);
    }
    Sample(layer);
    return Flow::Continue;
}

Animator::Flow Animator::FireEvents(int layer, double from, double to) {
    LayerState& ls = _layers[static_cast<size_t>(layer)];
    const bool inclusive = ls.fresh;
    // Cleared before anything fires: an event that calls Play sets it again for the state it
    // enters, and that must last.
    ls.fresh = false;
    const std::shared_ptr<AnimatorController> keep = _bound;  // an event may replace it
    const AnimatorState& s =
        keep->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
    if (s.events.empty()) return Flow::Continue;
    const Ref<Animator> self(this);
    const unsigned generation = _generation;
    // Open at `from`, closed at `to`, so an event on the border of two steps fires once.
    auto due = [&](double at) { return (at > from || (inclusive && at == from)) && at <= to; };
    auto fire = [&](const AnimatorEvent& e, double at) {
        // The clock stands at the event, so what the event asks of the animator sees that moment.
        _layers[static_cast<size_t>(layer)].time = at;
        Fire(e, s);
        // `self` comes first, since the event may have destroyed this animator and the other tests
        // read its members.
        if (!self || _bound != keep || !isActiveAndEnabled()) return Flow::Stop;
        return _generation != generation ? Flow::Redirected : Flow::Continue;
    };
    if (s.loop && s.length > 0) {
        const double length = s.length;
        const double last = std::floor(to / length);
        // Length 2, event at 0.5, from 1.9 to 4.6: passes 0 to 2 give 0.5, 2.5 and 4.5, and the
        // last two are due. Beyond the cap the oldest passes are skipped.
        const double first = std::max(std::floor(from / length), last - MAX_PASSES_PER_STEP);
        for (double pass = first; pass <= last; ++pass)
            for (const AnimatorEvent& e : s.events)
                if (const double at = pass * length + e.time; due(at))
                    if (const Flow f = fire(e, at); f != Flow::Continue) return f;
        return Flow::Continue;
    }
    for (const AnimatorEvent& e : s.events)
        if (due(e.time))
            if (const Flow f = fire(e, e.time); f != Flow::Continue) return f;
    return Flow::Continue;
}

void Animator::Fire(const AnimatorEvent& e, const AnimatorState& state) {
    GameObject* target = gameObject();
    if (!e.target.empty()) {
        // Looked up at each firing, not in Bind, so a target created after binding can be found.
        Transform* t = transform()->Find(e.target);
        if (!t) {
            Log::WarningOnce(Where() + ": event " + e.method + " of state \"" + state.name +
                             "\" is for \"" + e.target + "\", which is not under it");
            return;
        }
        target = t->gameObject();
    }
    // Kept aside: the call may destroy this animator and the target.
    const std::string message = Where() + ": event " + e.method + " of state \"" + state.name +
                                "\" found no component of " + target->transform()->path() +
                                " with that method";
    if (!target->SendMessage(e.method, e.argument)) Log::WarningOnce(message);
}

void Animator::Step(float seconds) {
    if (!EnsureBound()) return;
    // A value that is not finite counts as no time, and a negative speed as 0; the clocks then
    // stand still while transitions by condition are still taken.
    const double scaled = std::isfinite(seconds) && std::isfinite(speed)
                              ? static_cast<double>(seconds) * std::max(0.0f, speed)
                              : 0.0;
    const Ref<Animator> self(this);
    const std::shared_ptr<AnimatorController> keep = _bound;
    for (size_t l = 0; l < _layers.size(); ++l) {
        // A redirect ends just its own layer's step, and the others still run. A stop ends them
        // all, as the animator may be gone, disabled or on another controller.
        if (StepLayer(static_cast<int>(l), scaled) != Flow::Stop) continue;
        // Stopped from inside an event: what was reached stays on screen.
        if (self && _bound == keep) Sample(static_cast<int>(l));
        return;
    }
}

}  // namespace engine
