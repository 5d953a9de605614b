/*
 * Simulates a particle emitter on the CPU. A frame first moves the living particles and drops the
 * expired ones, then walks the emission clock through the start delay and one or more cycles,
 * spawning what fell due already aged to the end of the frame. Play, Pause and Stop steer this
 * through _state, while _emitting tells whether a run still produces particles. The spawn path
 * draws from _random and reads _gravity, so both are prepared by Play, Emit or Simulate
 * beforehand.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
constexpr float GRAVITY = 9.81f;
// A stall of many cycles at once emits for this many cycles at most.
constexpr int MAX_CYCLES_PER_STEP = 16;
}  // namespace

KH_REGISTER(ParticleSystem) {
    type.Field("duration", &ParticleSystem::duration);
    type.Field("loop", &ParticleSystem::loop);
    type.Field("playOnAwake", &ParticleSystem::playOnAwake);
    type.Field("startDelay", &ParticleSystem::startDelay);
    type.Field("startLifetime", &ParticleSystem::startLifetime);
    type.Field("startSpeed", &ParticleSystem::startSpeed);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("startRotation", &ParticleSystem::startRotation);
    type.Field("rotationSpeed", &ParticleSystem::rotationSpeed);
    type.Field("startColor", &ParticleSystem::startColor);
    type.Field("endColor", &ParticleSystem::endColor);
    type.Field("endSize", &ParticleSystem::endSize);
    type.Field("gravityModifier", &ParticleSystem::gravityModifier);
    type.Field("simulationSpace", &ParticleSystem::simulationSpace);
    type.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    type.Field("rateOverTime", &ParticleSystem::rateOverTime);
    type.Field("bursts", &ParticleSystem::bursts);
    type.Field("shape", &ParticleSystem::shape);
    type.Field("radius", &ParticleSystem::radius);
    type.Field("angle", &ParticleSystem::angle);
    type.Field("randomSeed", &ParticleSystem::randomSeed);
    type.Field("sprite", &ParticleSystem::sprite);
    type.Field("sortingOrder", &ParticleSystem::sortingOrder);
    type.Method("Play", &ParticleSystem::Play);
    type.Method("Stop", &ParticleSystem::Stop);
    type.Method("Pause", &ParticleSystem::Pause);
    type.Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::OnEnable() {
    scene().System<ParticleSystems>().Add(this);
    if (playOnAwake) Play();
}

// An effect switched off shows nothing, and starts afresh when it comes back.
void ParticleSystem::OnDisable() {
    scene().System<ParticleSystems>().Remove(this);
    // Stop also takes a paused system to Stopped, so the next Play begins a new run instead of
    // resuming the old one.
    Stop();
    Clear();
}

void ParticleSystem::Update() {
    const Time& t = scene().time();
    Simulate(useUnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

void ParticleSystem::Play() {
    if (_state == State::Paused) {
        _state = State::Playing;
        return;
    }
    if (_state == State::Playing) return;
    if (randomSeed != 0)
        _random.Seed(randomSeed);
    else
        _random.Seed(scene().random().NextU64());
    _seeded = true;
    _state = State::Playing;
    _emitting = true;
    _cycleTime = 0;
    _delayLeft = std::max(0.0f, startDelay);
    _rateCarry = 0;
}

void ParticleSystem::Stop() {
    if (_state == State::Stopped) return;
    _state = State::Stopped;
    _emitting = false;
}

void ParticleSystem::Pause() {
    if (_state == State::Playing) _state = State::Paused;
}

void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    _gravity = Gravity();
    if (!_seeded) {
        _random.Seed(randomSeed != 0 ? randomSeed : scene().random().NextU64());
        _seeded = true;
    }
    for (int i = 0; i < count; ++i) Spawn(0);
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::World ? p.position
                                                   : transform()->TransformPoint(p.position);
}

Vec3 ParticleSystem::Gravity() const {
    const Vec3 down{0, -GRAVITY * gravityModifier, 0};
    if (simulationSpace == ParticleSpace::World) return down;
    // With the object turned 90 degrees about z, the pull becomes one along its local -x.
    return transform()->rotation().Inverse().Rotate(down);  // world down, seen from the object
}

void ParticleSystem::Integrate(Particle& p, float dt, Vec3 g) const {
    // Velocity changes before position, so a step of 0.5 from rest under g = -10 gives velocity -5
    // and moves the particle by -2.5.
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    p.age += dt;
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    // endSize is a factor on the start size: startSize 2 and endSize 0.5 give 1.5 at half life.
    // Colour works alike, its factor going from white to endColor.
    p.size = p.startSize * (1 + (endSize - 1) * t);
    const Color end = Color::Lerp(Color::White(), endColor, t);
    p.color = {p.startColor.r * end.r, p.startColor.g * end.g, p.startColor.b * end.b,
               p.startColor.a * end.a};
}

void ParticleSystem::Spawn(float preAge) {
    // A particle refused here is lost, not postponed: EmitBetween counts it as emitted all the
    // same.
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    Vec3 position;
    Vec3 direction;
    switch (shape) {
        case ParticleShape::Point: {
            const float a = _random.Range(0.0f, 360.0f) * DEG2RAD;
            direction = {std::cos(a), std::sin(a), 0};
            break;
        }
        case ParticleShape::Circle: {
            const float a = _random.Range(0.0f, 360.0f) * DEG2RAD;
            const float r = radius * std::sqrt(_random.Value());  // even over the disc's area
            direction = {std::cos(a), std::sin(a), 0};
            position = direction * r;
            break;
        }
        case ParticleShape::Cone: {
            position = {radius * _random.Range(-1.0f, 1.0f), 0, 0};
            const float a = _random.Range(-angle, angle) * DEG2RAD;
            direction = {-std::sin(a), std::cos(a), 0};
            break;
        }
    }
    Particle p;
    // The order of these picks is part of what a seed means: moving one can change the look of
    // effects that use a fixed seed.
    const float speed = startSpeed.Pick(_random);
    p.lifetime = std::max(startLifetime.Pick(_random), 1e-4f);
    p.startSize = p.size = startSize.Pick(_random);
    p.rotation = startRotation.Pick(_random);
    p.angularVelocity = rotationSpeed.Pick(_random);
    p.startColor = p.color = startColor;
    if (simulationSpace == ParticleSpace::World) {
        p.position = transform()->TransformPoint(position);
        p.velocity = transform()->TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    Integrate(p, std::max(preAge, 0.0f), _gravity);
    // In a long step a short-lived particle can be born and expire, and then it is not added.
    if (p.age < p.lifetime) _particles.push_back(p);
}

void ParticleSystem::EmitBetween(double from, double to, double stepEnd) {
    // Bursts due in [from, to) of the cycle.
    for (const ParticleBurst& b : bursts)
        for (int c = 0; c < b.cycles; ++c) {
            const double at = b.time + static_cast<double>(c) * b.interval;
            // Repeats lie in rising time, so the rest are past the end too: time 0.5, interval 0.2
            // and duration 0.8 give bursts at 0.5 and 0.7, not 0.9.
            if (at >= duration) break;
            if (at >= from && at < to)
                for (int i = 0; i < b.count; ++i) Spawn(static_cast<float>(stepEnd - at));
        }
    if (rateOverTime <= 0 || to <= from) return;
    // A particle is owed each time the carried count passes a whole number; it is born at that
    // moment and aged to the end of the step, so a long frame still spreads them out.
    const double rate = rateOverTime;
    // At rate 10 a step of 0.25 with no carry owes 2.5: two are born 0.1 and 0.2 into it and 0.5
    // is carried, so the next step's first comes after 0.05.
    const double owed = _rateCarry + (to - from) * rate;
    // Frame times are sums of floats: a particle due within a hair of the step's end is due now.
    const int count = static_cast<int>(std::floor(owed + 1e-4));
    for (int k = 0; k < count; ++k) {
        const double born = from + (k + 1 - _rateCarry) / rate;
        Spawn(static_cast<float>(stepEnd - born));
    }
    // The tolerance can leave this slightly negative. The particle counted early was then born
    // just past stepEnd, and Spawn raises its negative age to 0.
    _rateCarry = owed - count;
}

void ParticleSystem::Simulate(float seconds) {
    // Stopped is let through so that particles alive at Stop play out. The negated test turns away
    // NaN as well as zero and negative times.
    if (_state == State::Paused || !(seconds > 0)) return;
    const float dt = seconds;
    _gravity = Gravity();
    // Before emission, because new particles arrive already aged to the step's end and would
    // otherwise move twice.
    for (Particle& p : _particles) Integrate(p, dt, _gravity);
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_state == State::Playing && _emitting) {
        double left = dt;
        if (_delayLeft > 0) {
            const float wait = std::min(_delayLeft, dt);
            _delayLeft -= wait;
            left -= wait;
        }
        // Cycle by cycle, so bursts come back each cycle and a loop switched off ends exactly
        // at the end of the cycle that was running.
        for (int cycles = 0; left > 0 && _emitting; ++cycles) {
            // With duration 1, _cycleTime 0.9 and 0.3 left, the first pass covers 0.9 to 1 with
            // stepEnd 1.2, and a looping system then covers 0 to 0.2 with stepEnd 0.2.
            const double from = _cycleTime;
            const double end = std::max(duration, 0.0f);
            double to = std::min(end, from + left);
            if (end - to < 1e-6) to = end;
            // Moments of this step are measured from its end: stepEnd - at = age at the end.
            const double stepEnd = from + left;
            // Past the limit the clock still advances, so the cycle position stays right while the
            // emission is skipped.
            if (cycles < MAX_CYCLES_PER_STEP) EmitBetween(from, to, stepEnd);
            left -= to - from;
            _cycleTime = to;
            if (to < end) break;
            // A duration of 0 must not loop: such a cycle uses up no time, and left would never
            // shrink.
            if (loop && end > 0) {
                _cycleTime = 0;
            } else {
                _emitting = false;
            }
        }
    }
    if (_state == State::Playing && !_emitting && _particles.empty()) _state = State::Stopped;
}

}  // namespace engine
