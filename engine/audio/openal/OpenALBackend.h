// The audio model's backend on OpenAL Soft: every voice is an OpenAL source playing its clip's
// file (decoded once per path by libsndfile; a long one, the music, streamed), with the gain, mute,
// pitch, loop and gentle low pass the model asks for. Without a sound device Create says so once
// and gives nothing, and the game runs silent.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/openal/OpenALDevice.h"

namespace engine {

class OpenALBackend final : public AudioBackend {
public:
    // Opens the system's default output (or the named one). Null, with one log line, when no
    // device can be opened.
    static std::shared_ptr<OpenALBackend> Create(const std::string& deviceName = {});
    // Plays on a device the caller opened (a loopback device in tests).
    explicit OpenALBackend(std::unique_ptr<OpenALDevice> device);

    OpenALDevice& device() { return *_device; }

    VoiceId CreateVoice(const AudioClip& clip) override;
    void DestroyVoice(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetMute(VoiceId voice, bool mute) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetLowPass(VoiceId voice, float cutoffHz) override;
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetTime(VoiceId voice, double seconds) override;
    void Update() override;

private:
    std::unique_ptr<OpenALDevice> _device;
    std::unordered_set<std::string> _broken;  // files that failed once are not read again
};

}  // namespace engine
