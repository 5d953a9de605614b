/*
 * Converts snapshots to and from JSON and does the arithmetic on their values. Reading checks a
 * number against its range before storing it and reports problems under the entry's own path, so a
 * field without a valid entry keeps what it had. AudioMixer blends with Lerp during a transition,
 * and GroupGain folds the master volume into the group asked for.
 */
#include "engine/audio/AudioMixerSnapshot.h"

#include <algorithm>
#include <cmath>

namespace engine {

const char* AudioGroupName(AudioGroup group) {
    switch (group) {
        case AudioGroup::Master:
            return "Master";
        case AudioGroup::Music:
            return "Music";
        case AudioGroup::Sounds:
            return "Sounds";
    }
    return "Master";
}

// Names match exactly, case included; on anything else v keeps its value and the error quotes the
// JSON found.
void FieldCodec<AudioGroup>::Read(const nlohmann::json& j, AudioGroup& v, ReadContext& ctx,
                                  const std::string& p) {
    if (j.is_string()) {
        for (AudioGroup g : {AudioGroup::Master, AudioGroup::Music, AudioGroup::Sounds})
            if (j.get_ref<const std::string&>() == AudioGroupName(g)) {
                v = g;
                return;
            }
    }
    ctx.Error(p, "unknown mixer group " + j.dump() +
                     ": expected one of \"Master\", \"Music\", \"Sounds\"");
}

// With master 0.5 and music 0.6, Music gives 0.3, while Master gives 0.5 alone.
float AudioMixerValues::GroupGain(AudioGroup group) const {
    switch (group) {
        case AudioGroup::Master:
            return masterVolume;
        case AudioGroup::Music:
            return masterVolume * musicVolume;
        case AudioGroup::Sounds:
            return masterVolume * soundsVolume;
    }
    return masterVolume;
}

AudioMixerValues AudioMixerValues::Lerp(const AudioMixerValues& a, const AudioMixerValues& b,
                                        float t) {
    // A transition that has run out still asks with t above 1 (3 s into a 2 s one gives 1.5) and
    // is held at its end.
    t = std::clamp(t, 0.0f, 1.0f);
    AudioMixerValues v;
    v.masterVolume = a.masterVolume + (b.masterVolume - a.masterVolume) * t;
    v.musicVolume = a.musicVolume + (b.musicVolume - a.musicVolume) * t;
    v.soundsVolume = a.soundsVolume + (b.soundsVolume - a.soundsVolume) * t;
    // The floor of 1 Hz keeps log away from 0, where it is minus infinity. Halfway from 100 to
    // 10000 Hz comes out as 1000, not 5050.
    const float la = std::log(std::max(a.lowPassCutoff, 1.0f));
    const float lb = std::log(std::max(b.lowPassCutoff, 1.0f));
    // The ends return the stored cutoffs, so neither the floor nor rounding through log and exp
    // alters them.
    v.lowPassCutoff = t >= 1   ? b.lowPassCutoff
                      : t <= 0 ? a.lowPassCutoff
                               : std::exp(la + (lb - la) * t);
    return v;
}

namespace {
void ReadInRange(const nlohmann::json& j, float& out, ReadContext& ctx, const std::string& p,
                 float maximum) {
    if (!j.is_number()) {
        codec_detail::WrongType(ctx, p, "a number", j);
        return;
    }
    const float f = j.get<float>();
    // Negated so that NaN, for which both comparisons are false, is refused too.
    if (!(f >= 0 && f <= maximum)) {
        ctx.Error(p,
                  "out of range: " + j.dump() + " (0 to " + nlohmann::json(maximum).dump() + ")");
        return;
    }
    out = f;
}
}  // namespace

void FieldCodec<AudioMixerSnapshot>::Read(const nlohmann::json& j, AudioMixerSnapshot& v,
                                          ReadContext& ctx, const std::string& p) {
    if (!j.is_object()) {
        codec_detail::WrongType(ctx, p, "a snapshot object", j);
        return;
    }
    for (const auto& [key, value] : j.items()) {
        const std::string at = p + "/" + key;
        if (key == "name")
            FieldCodec<std::string>::Read(value, v.name, ctx, at);
        else if (key == "masterVolume")
            ReadInRange(value, v.values.masterVolume, ctx, at, 1);
        else if (key == "musicVolume")
            ReadInRange(value, v.values.musicVolume, ctx, at, 1);
        else if (key == "soundsVolume")
            ReadInRange(value, v.values.soundsVolume, ctx, at, 1);
        else if (key == "lowPassCutoff")
            ReadInRange(value, v.values.lowPassCutoff, ctx, at, AudioBackend::LOW_PASS_OFF);
        else
            ctx.Error(at, "unknown snapshot value \"" + key + "\"");
    }
    // Checked after the loop since the name may come at any position; an empty string counts as
    // missing.
    if (v.name.empty()) ctx.Error(p, "a snapshot needs a \"name\"");
}

nlohmann::json FieldCodec<AudioMixerSnapshot>::Write(const AudioMixerSnapshot& v) {
    return {{"name", v.name},
            {"masterVolume", v.values.masterVolume},
            {"musicVolume", v.values.musicVolume},
            {"soundsVolume", v.values.soundsVolume},
            {"lowPassCutoff", v.values.lowPassCutoff}};
}

}  // namespace engine
