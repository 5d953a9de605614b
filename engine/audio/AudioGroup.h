// The mixer groups a source can play through: everything goes through Master; music and sound
// effects have a volume each on top of it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FieldCodec.h"

namespace engine {

enum class AudioGroup { Master, Music, Sounds };

const char* AudioGroupName(AudioGroup group);

// Written by name in templates: "Master", "Music" or "Sounds".
template <>
struct FieldCodec<AudioGroup> {
    static void Read(const nlohmann::json& j, AudioGroup& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(AudioGroup v) { return AudioGroupName(v); }
};

}  // namespace engine
