// A particle effect: emits particles over a run of `duration` seconds (rate over time and
// bursts), repeats the run while `loop` is on, and moves each particle on the game clock until
// its lifetime is over. Randomness comes from a generator seeded from the scene's Random (or a
// fixed seed), so a run on a fixed step repeats exactly. The renderer reads particles().
//
// States: playing (emitting, or a finished non-looping run whose particles still live), paused,
// and stopped; isStopped() is "stopped and every particle gone", the moment an effect can go.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/ParticleTypes.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"

namespace engine {

class ParticleSystem final : public Behaviour {
    KH_COMPONENT(ParticleSystem, Behaviour)

public:
    // The run.
    float duration = 5;
    // Switched off during a run, the current cycle still finishes.
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;
    // Each particle's start.
    MinMax startLifetime = 5;
    MinMax startSpeed = 5;
    MinMax startSize = 1;
    MinMax startRotation = 0;  // degrees
    MinMax rotationSpeed = 0;  // degrees per second
    Color startColor;
    // Over a particle's life its colour goes from startColor to startColor x endColor and its
    // size from startSize to startSize x endSize (white and 1: no change; alpha 0: fade out).
    Color endColor;
    float endSize = 1;
    // Multiplies a downward pull of 9.81 world units per second squared.
    float gravityModifier = 0;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    // Emission.
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float angle = 25;  // cone half-angle in degrees
    // 0: a new seed from the scene's Random at each Play; otherwise every run repeats.
    std::uint64_t randomSeed = 0;
    // For the renderer: the picture each particle shows (a sprite asset such as
    // "sprites/common/Spark.svg"; none: a soft round dot) and the draw order among sprites.
    std::shared_ptr<Asset> sprite;
    int sortingOrder = 0;

    // Starts a run (a paused system resumes; a playing one carries on).
    void Play();
    // Stops emitting; the living particles play out.
    void Stop();
    void Pause();
    // Removes every particle at once.
    void Clear();
    // Emits `count` particles now, whatever the state.
    void Emit(int count);
    // Advances by `seconds` of game time; Update does it every frame.
    void Simulate(float seconds);

    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    bool isEmitting() const { return _state == State::Playing && _emitting; }
    bool isStopped() const { return _state == State::Stopped && _particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(_cycleTime); }

    const std::vector<Particle>& particles() const { return _particles; }
    Vec3 WorldPosition(const Particle& p) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };

    // Emits the particles due between `from` and `to` of the cycle, aged to `stepEnd`.
    void EmitBetween(double from, double to, double stepEnd);
    void Spawn(float preAge);
    void Integrate(Particle& p, float dt, Vec3 gravity) const;
    Vec3 Gravity() const;

    State _state = State::Stopped;
    bool _emitting = false;
    double _cycleTime = 0;
    float _delayLeft = 0;
    double _rateCarry = 0;  // fractional particles owed by the rate
    Random _random;
    bool _seeded = false;
    std::vector<Particle> _particles;
    Vec3 _gravity;  // in the simulation space, taken once per step
};

}  // namespace engine
