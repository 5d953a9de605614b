// One mood of the mixer ("Menu", "Gameplay"): the volumes of its groups and a low-pass cutoff.
// Volumes are linear gains (1 = as recorded, 0 = silent).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioGroup.h"
#include "engine/core/FieldCodec.h"

namespace engine {

struct AudioMixerValues {
    float masterVolume = 1;
    float musicVolume = 1;
    float soundsVolume = 1;
    float lowPassCutoff = AudioBackend::LOW_PASS_OFF;  // Hz

    float GroupGain(AudioGroup group) const;
    // Volumes move linearly; the cutoff moves evenly in pitch (log frequency), which is how a
    // filter sweep sounds even.
    static AudioMixerValues Lerp(const AudioMixerValues& a, const AudioMixerValues& b, float t);
    bool operator==(const AudioMixerValues&) const = default;
};

struct AudioMixerSnapshot {
    std::string name;
    AudioMixerValues values;
};

// {"name": "Menu", "masterVolume": 1, "musicVolume": 0.6, "soundsVolume": 1,
//  "lowPassCutoff": 1200}; every value but the name is optional.
template <>
struct FieldCodec<AudioMixerSnapshot> {
    static void Read(const nlohmann::json& j, AudioMixerSnapshot& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const AudioMixerSnapshot& v);
};

}  // namespace engine
