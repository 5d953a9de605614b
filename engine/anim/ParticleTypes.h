// The small value types of a particle system: one live particle, a number picked between two
// bounds, an emission burst, the emitter shape and the simulation space, each readable from
// templates.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

struct Particle {
    Vec3 position;  // in the system's simulation space (see ParticleSystem::WorldPosition)
    Vec3 velocity;
    float startSize = 1;
    float size = 1;
    Color startColor;
    Color color;
    float rotation = 0;  // degrees about z
    float angularVelocity = 0;
    float lifetime = 1;
    float age = 0;
};

// A constant (min == max) or a uniform pick between two values: 2 or [1, 3] in templates.
struct MinMax {
    float min = 0;
    float max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float value) : min(value), max(value) {}  // NOLINT: a constant reads as one
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Pick(Random& random) const { return min == max ? min : random.Range(min, max); }
};

// `count` particles at `time` into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0;
    int count = 0;
    int cycles = 1;
    float interval = 0.01f;
};

// Where particles start and which way they go: all from the centre in every direction; from
// anywhere in a disc, outwards; or from a segment across the object's up axis, within `angle`
// degrees of up.
enum class ParticleShape { Point, Circle, Cone };
// Local: particles move with the object. World: once emitted they stay where they are in the
// world (a trail behind a moving emitter).
enum class ParticleSpace { Local, World };

template <>
struct FieldCodec<MinMax> {
    static void Read(const nlohmann::json& j, MinMax& v, ReadContext& ctx, const std::string& p);
    static nlohmann::json Write(const MinMax& v);
};
template <>
struct FieldCodec<ParticleBurst> {
    static void Read(const nlohmann::json& j, ParticleBurst& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const ParticleBurst& v);
};
template <>
struct FieldCodec<ParticleShape> {
    static void Read(const nlohmann::json& j, ParticleShape& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(ParticleShape v);
};
template <>
struct FieldCodec<ParticleSpace> {
    static void Read(const nlohmann::json& j, ParticleSpace& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(ParticleSpace v);
};

}  // namespace engine
