// What actually makes sound: the audio model (sources, mixer) keeps playback state on the game
// clock and tells a backend about every change; the backend only follows. The OpenAL device
// implements it; with no backend the model runs silent and behaves the same.
#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

using VoiceId = std::uint32_t;
inline constexpr VoiceId NO_VOICE = 0;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // A voice that can play the clip (the backend loads and caches the clip's samples by its
    // path). NO_VOICE when it cannot; the model then stays silent for that source.
    virtual VoiceId CreateVoice(const AudioClip& clip) = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    // Gain is the source's volume times its mixer group's gain, 0 or more; mute is separate so
    // a muted voice comes back at its gain.
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetMute(VoiceId voice, bool mute) = 0;
    // Playback rate and pitch together, 1 is normal.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // Low-pass cutoff in Hz; LOW_PASS_OFF (or more) leaves the sound untouched.
    virtual void SetLowPass(VoiceId voice, float cutoffHz) = 0;

    // Play starts at the voice's current position (0 after Stop or creation, or where Pause
    // left it); Stop rewinds to 0.
    virtual void Play(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Playback position in seconds within the clip.
    virtual void SetTime(VoiceId voice, double seconds) = 0;

    // Once a frame, after the sources: a backend that streams long clips tops them up here.
    virtual void Update() {}

    static constexpr float LOW_PASS_OFF = 22000.0f;
};

}  // namespace engine
