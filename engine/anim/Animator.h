// Plays an AnimatorController on an object: one current state per layer, advanced on the game
// clock (scaled, or unscaled for interfaces that animate while the game is paused) at `speed`,
// with transitions on triggers, parameters or a state's end, and events that call methods by
// name on the object (SendMessage). At any speed a state's events fire exactly once per pass:
// at 100x a one-second state runs out within one frame, and its end event fires once.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AnimatorSystem;

class Animator final : public Behaviour {
    KH_COMPONENT(Animator, Behaviour)

public:
    ~Animator() override;

    // Set in templates; a new controller is bound at the next step (or Rebind).
    std::shared_ptr<AnimatorController> controller;
    // Playback speed; 0 holds the animation, 100 runs it out almost at once.
    float speed = 1;
    // Interfaces that must animate while the game's time scale is 0.
    bool unscaledTime = false;
    // Off (the usual): becoming active again starts from the default states with the
    // parameters reset. On: carries on where it was.
    bool keepStateOnDisable = false;

    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    // Jumps to a state now (layer 0, from its start).
    void Play(const std::string& stateName) { Play(stateName, 0, 0); }
    void Play(std::string_view stateName, int layer, float normalizedTime);

    int layerCount() const { return static_cast<int>(_layers.size()); }
    bool IsInState(int layer, std::string_view stateName) const;
    // Empty when the layer does not exist or nothing is bound yet.
    const std::string& GetCurrentStateName(int layer) const;
    // Time in the state over its length: past 1 once a state has run out (and counting passes
    // for a looping one); 1 for a state without length.
    float GetNormalizedTime(int layer) const;
    // Seconds of the state played so far (at the state's own speed).
    double GetStateTime(int layer) const;

    // Advances by `seconds` of game time (before `speed`); the animator system calls it every
    // frame, tests and tools may too.
    void Step(float seconds);
    // Binds the controller again (after its objects changed) and starts from the default states.
    void Rebind();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;
    struct Binding {
        PropertyAccessor accessor;
        float defaultValue = 0;
    };
    struct LayerState {
        int state = -1;
        double time = 0;
        bool fresh = true;  // events at the state's starting time have not fired yet
        std::vector<std::vector<int>> trackBindings;  // [state][track] -> binding or -1
        std::vector<std::vector<char>> animates;      // [state][binding]
        std::vector<int> bindings;                    // every binding a state of it animates
    };

    bool EnsureBound();
    void Bind();
    void ResetToDefaults();
    int Parameter(std::string_view name, const char* operation) const;
    void Enter(int layer, int state, double time);
    void Sample(int layer);
    // What became of a step after the events it fired.
    enum class Flow {
        Continue,    // nothing changed
        Redirected,  // an event chose a state itself (Play)
        Stop,        // an event disabled or destroyed the animator, or replaced its controller
    };
    Flow StepLayer(int layer, double seconds);
    const AnimatorTransition* ReadyTransition(int layer) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Take(int layer, const AnimatorTransition& t);
    // Fires the events of the layer's state due in (from, to], or [from, to] for a state just
    // entered, in time order.
    Flow FireEvents(int layer, double from, double to);
    void Fire(const AnimatorEvent& e, const AnimatorState& state);
    std::string Where() const;

    std::shared_ptr<AnimatorController> _bound;
    std::vector<Binding> _bindings;
    std::vector<LayerState> _layers;
    std::vector<float> _parameters;  // triggers and bools as 0/1
    unsigned _generation = 0;        // changes whenever the state is set from outside a step
    AnimatorSystem* _system = nullptr;
};

}  // namespace engine
