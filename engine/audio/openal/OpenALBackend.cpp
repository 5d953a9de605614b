/*
 * Carries the audio model's voices over to an OpenALDevice. CreateVoice loads the clip's file,
 * makes a source and joins the two; the source's handle is then the voice id, so the other calls
 * pass straight through. Destroying a voice deletes just its source: the loaded clip stays with
 * the device, which finds it again by path for the next voice. Update has to be called regularly,
 * as it is what keeps streamed clips fed.
 */
#include "engine/audio/openal/OpenALBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

// Voice ids are the device's source handles: both are small non-zero integers.
static_assert(NO_VOICE == NO_SOURCE);

std::shared_ptr<OpenALBackend> OpenALBackend::Create(const std::string& deviceName) {
    auto device = std::make_unique<OpenALDevice>(deviceName);
    // The device object exists even when nothing could be opened, so it has to be asked; a null
    // backend is how the caller learns of it.
    if (!device->Available()) {
        Log::Warning(deviceName.empty()
                         ? std::string("audio: no sound device; the game runs silent")
                         : "audio: cannot open sound device '" + deviceName +
                               "'; the game runs silent");
        return nullptr;
    }
    Log::Info("audio: playing on '" + device->DeviceName() + "'" +
              (device->HasLowPass() ? "" : " (no low-pass filter: mixer moods keep only gains)"));
    return std::make_shared<OpenALBackend>(std::move(device));
}

OpenALBackend::OpenALBackend(std::unique_ptr<OpenALDevice> device) : _device(std::move(device)) {}

VoiceId OpenALBackend::CreateVoice(const AudioClip& clip) {
    if (clip.file().empty()) {
        Log::WarningOnce("audio: clip '" + clip.path() + "' has no file to play");
        return NO_VOICE;
    }
    const std::string file = clip.file().string();
    // Checked before loading because the device remembers only the clips that loaded; it would
    // read a bad file again for every voice.
    if (_broken.contains(file)) return NO_VOICE;
    const ClipHandle samples = _device->LoadClip(file);
    if (samples == NO_CLIP) {  // the device logged why
        _broken.insert(file);
        return NO_VOICE;
    }
    const SourceHandle source = _device->CreateSource();
    // The file is not marked broken here: a later voice may find a source free again.
    if (source == NO_SOURCE) {
        Log::WarningOnce("audio: out of OpenAL sources; '" + clip.path() + "' stays silent");
        return NO_VOICE;
    }
    _device->SetClip(source, samples);
    return source;
}

void OpenALBackend::DestroyVoice(VoiceId voice) {
    _device->DestroySource(voice);
}

void OpenALBackend::SetGain(VoiceId voice, float gain) {
    _device->SetGain(voice, gain);
}

void OpenALBackend::SetMute(VoiceId voice, bool mute) {
    _device->SetMute(voice, mute);
}

void OpenALBackend::SetPitch(VoiceId voice, float pitch) {
    _device->SetPitch(voice, pitch);
}

void OpenALBackend::SetLoop(VoiceId voice, bool loop) {
    _device->SetLoop(voice, loop);
}

void OpenALBackend::SetLowPass(VoiceId voice, float cutoffHz) {
    _device->SetLowPass(voice, cutoffHz);
}

void OpenALBackend::Play(VoiceId voice) {
    _device->Play(voice);
}

void OpenALBackend::Pause(VoiceId voice) {
    _device->Pause(voice);
}

void OpenALBackend::Stop(VoiceId voice) {
    _device->Stop(voice);
}

void OpenALBackend::SetTime(VoiceId voice, double seconds) {
    _device->SetTime(voice, seconds);
}

void OpenALBackend::Update() {
    _device->Update();
}

}  // namespace engine
