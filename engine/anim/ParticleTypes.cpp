/*
 * Converts the particle value types to and from JSON. Readers report a wrong value to the
 * ReadContext with its path, and those for MinMax and the enums leave the target as it was on an
 * error. Enums travel as names, looked up in tables whose positions are the enum values.
 */
#include "engine/anim/ParticleTypes.h"

namespace engine {

void FieldCodec<MinMax>::Read(const nlohmann::json& j, MinMax& v, ReadContext& ctx,
                              const std::string& p) {
    if (j.is_number()) {
        v = MinMax(j.get<float>());
        return;
    }
    // A reversed pair such as [3, 1] falls through to the error, so a range that was read has min
    // <= max.
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number() &&
        j[0].get<float>() <= j[1].get<float>()) {
        v = MinMax(j[0].get<float>(), j[1].get<float>());
        return;
    }
    codec_detail::WrongType(ctx, p, "a number or [min, max] with min <= max", j);
}

nlohmann::json FieldCodec<MinMax>::Write(const MinMax& v) {
    // A constant goes back to a plain number, which Read turns into equal bounds again.
    if (v.min == v.max) return v.min;
    return {v.min, v.max};
}

void FieldCodec<ParticleBurst>::Read(const nlohmann::json& j, ParticleBurst& v, ReadContext& ctx,
                                     const std::string& p) {
    if (!j.is_object()) {
        codec_detail::WrongType(ctx, p, "a burst {\"time\", \"count\"}", j);
        return;
    }
    // Keys left out keep the value v came with.
    for (const auto& [key, value] : j.items()) {
        const std::string at = p + "/" + key;
        if (key == "time")
            FieldCodec<float>::Read(value, v.time, ctx, at);
        else if (key == "count")
            FieldCodec<int>::Read(value, v.count, ctx, at);
        else if (key == "cycles")
            FieldCodec<int>::Read(value, v.cycles, ctx, at);
        else if (key == "interval")
            FieldCodec<float>::Read(value, v.interval, ctx, at);
        else
            ctx.Error(at, "unknown burst value \"" + key + "\"");
    }
    // Tested after the loop on the whole burst, so values that were not given count too; a burst
    // reported here keeps what was read.
    if (v.time < 0 || v.count < 0 || v.cycles < 1 || v.interval < 0)
        ctx.Error(p, "a burst needs time >= 0, count >= 0, cycles >= 1 and interval >= 0");
}

nlohmann::json FieldCodec<ParticleBurst>::Write(const ParticleBurst& v) {
    return {{"time", v.time}, {"count", v.count}, {"cycles", v.cycles}, {"interval", v.interval}};
}

namespace {
template <class E, size_t N>
void ReadName(const nlohmann::json& j, E& v, ReadContext& ctx, const std::string& p,
              const char* const (&names)[N]) {
    if (j.is_string())
        for (size_t i = 0; i < N; ++i)
            if (j.get_ref<const std::string&>() == names[i]) {
                v = static_cast<E>(i);
                return;
            }
    std::string expected;
    for (size_t i = 0; i < N; ++i) expected += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
    ctx.Error(p, "unknown value " + j.dump() + ": expected one of " + expected);
}
// Order must match the enumerators: "Cone" is at index 2, which ReadName casts to
// ParticleShape::Cone and Write uses as the index.
const char* const SHAPES[] = {"Point", "Circle", "Cone"};
const char* const SPACES[] = {"Local", "World"};
}  // namespace

void FieldCodec<ParticleShape>::Read(const nlohmann::json& j, ParticleShape& v, ReadContext& ctx,
                                     const std::string& p) {
    ReadName(j, v, ctx, p, SHAPES);
}
nlohmann::json FieldCodec<ParticleShape>::Write(ParticleShape v) {
    return SHAPES[static_cast<size_t>(v)];
}
void FieldCodec<ParticleSpace>::Read(const nlohmann::json& j, ParticleSpace& v, ReadContext& ctx,
                                     const std::string& p) {
    ReadName(j, v, ctx, p, SPACES);
}
nlohmann::json FieldCodec<ParticleSpace>::Write(ParticleSpace v) {
    return SPACES[static_cast<size_t>(v)];
}

}  // namespace engine
