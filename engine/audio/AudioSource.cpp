/*
 * Keeps playback as a position and the clock reading it was taken at, so timing is the same with a
 * voice or without. Sync folds elapsed time into the position; setters that change the rate or the
 * wrapping call it first, and AudioSystem calls it each frame. The backend voice follows behind:
 * Play and UnPause create it on demand, setters forward to it if it exists, and a new clip or
 * backend discards it. The source joins the scene's AudioSystem on waking or at its first Play,
 * whichever comes first.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// A clip counts as finished this close to its end: the clock sums float frame times, and a
// sample at 44.1 kHz lasts 23 microseconds.
constexpr double END_TOLERANCE = 1e-5;
}  // namespace

KH_REGISTER(AudioSource) {
    type.Property<std::shared_ptr<AudioClip>>("clip", &AudioSource::clip, &AudioSource::SetClip);
    type.Property<float>("volume", &AudioSource::volume, &AudioSource::SetVolume);
    type.Property<float>("pitch", &AudioSource::pitch, &AudioSource::SetPitch);
    type.Property<bool>("mute", &AudioSource::mute, &AudioSource::SetMute);
    type.Property<bool>("loop", &AudioSource::loop, &AudioSource::SetLoop);
    type.Field("playOnAwake", &AudioSource::playOnAwake);
    type.Field("mixerGroup", &AudioSource::mixerGroup);
    type.Field("mixer", &AudioSource::mixer);
    type.Method("Play", &AudioSource::Play);
    type.Method("Pause", &AudioSource::Pause);
    type.Method("UnPause", &AudioSource::UnPause);
    type.Method("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() {
    ReleaseVoice();
    if (_system) _system->Unregister(this);
}

void AudioSource::Awake() {
    System();
}

void AudioSource::OnEnable() {
    if (playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    ReleaseVoice();
}

// Registers on first use, so a Play that comes before Awake still gets the backend and the
// per-frame sync.
AudioSystem& AudioSource::System() {
    if (!_system) {
        _system = &scene().System<AudioSystem>();
        _system->Register(this);
    }
    return *_system;
}

AudioMixer* AudioSource::Mixer() const {
    if (AudioMixer* m = mixer.get()) return m;
    return _system ? _system->defaultMixer() : nullptr;
}

double AudioSource::Now() const {
    return scene().time().unscaledTime();
}

bool AudioSource::SwitchedOn() const {
    if (!enabled()) return false;
    for (const Transform* t = transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

// Holds only while the pitch has not changed since _mark. From 1.5 s, 2 s later at pitch 0.5, it
// gives 2.5 s.
double AudioSource::RawPosition(double now) const {
    return _position + (now - _mark) * static_cast<double>(_pitch);
}

void AudioSource::Sync() {
    const double now = Now();
    if (_state == State::Playing) {
        double p = RawPosition(now);
        const double length = _clip ? _clip->length() : 0.0;
        if (_loop && length > 0) {
            // A 2 s clip at 5 s wraps to 1 s. A looping clip of zero length takes the next branch
            // and finishes, since fmod by 0 would give NaN.
            p = std::fmod(p, length);
        } else if (p >= length - END_TOLERANCE) {
            _mark = now;
            Finish();
            return;
        }
        _position = p;
    }
    _mark = now;
}

void AudioSource::Finish() {
    _state = State::Stopped;
    _position = 0;
    if (_voice) _voiceBackend->Stop(_voice);
}

// Works from the clock without storing anything, so the answer is right between frames, before
// Sync has noticed that the clip ended.
bool AudioSource::isPlaying() const {
    if (_state != State::Playing || !_clip) return false;
    if (_loop && _clip->length() > 0) return true;
    return RawPosition(Now()) < _clip->length() - END_TOLERANCE;
}

double AudioSource::time() const {
    if (!isPlaying()) return _state == State::Paused ? _position : 0.0;
    const double p = RawPosition(Now());
    return _loop && _clip->length() > 0 ? std::fmod(p, _clip->length()) : p;
}

void AudioSource::SetTime(double seconds) {
    Sync();
    if (_state == State::Stopped) return;  // Play always starts from the beginning
    const double length = _clip ? _clip->length() : 0.0;
    _position = std::clamp(seconds, 0.0, length);
    if (_voice) _voiceBackend->SetTime(_voice, _position);
    Sync();  // a non-looping source set to its very end is done
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    if (_state != State::Stopped) Stop();
    // The voice was created for the old clip and cannot serve the new one; the next Play makes
    // another.
    ReleaseVoice();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    PushMix(false);
}

void AudioSource::SetPitch(float pitch) {
    // Settles the time already played at the old pitch; otherwise the new rate would apply all the
    // way back to _mark.
    Sync();
    _pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f;
    if (_voice) _voiceBackend->SetPitch(_voice, _pitch);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    if (_voice) _voiceBackend->SetMute(_voice, _mute);
}

void AudioSource::SetLoop(bool loop) {
    // Wraps the position while the old setting still holds. A looping 2 s clip at a raw 2.1 s
    // becomes 0.1 s and plays on to its end; unwrapped, turning the loop off would finish it at
    // once.
    Sync();
    _loop = loop;
    if (_voice) _voiceBackend->SetLoop(_voice, _loop);
}

void AudioSource::Play() {
    if (!_clip) {
        Log::WarningOnce("AudioSource " + transform()->path() + ": Play without a clip");
        return;
    }
    if (!SwitchedOn()) {
        Log::WarningOnce("AudioSource " + transform()->path() +
                         ": cannot play while it or its object is switched off");
        return;
    }
    if (_state == State::Paused) {
        UnPause();
        return;
    }
    // Must precede EnsureVoice, which reads _system but does not set it.
    AudioSystem& system = System();
    _state = State::Playing;
    _position = 0;
    _mark = Now();
    EnsureVoice();
    if (_voice) {
        PushAll();
        _voiceBackend->Stop(_voice);  // rewinds a voice that is still sounding
        _voiceBackend->Play(_voice);
    }
    // Logged even when there is no voice; resuming a paused source returns above and is not
    // logged.
    system.Record(*this);
}

void AudioSource::Pause() {
    Sync();
    // Tested after Sync because that may just have finished the clip.
    if (_state != State::Playing) return;
    _state = State::Paused;
    if (_voice) _voiceBackend->Pause(_voice);
}

void AudioSource::UnPause() {
    if (_state != State::Paused) return;
    _state = State::Playing;
    // Starts counting from here, so the time spent paused is not added to the position.
    _mark = Now();
    EnsureVoice();
    if (_voice) {
        PushAll();
        _voiceBackend->SetTime(_voice, _position);
        _voiceBackend->Play(_voice);
    }
}

void AudioSource::Stop() {
    if (_state == State::Stopped) return;
    _state = State::Stopped;
    _position = 0;
    _mark = Now();
    if (_voice) _voiceBackend->Stop(_voice);
}

float AudioSource::effectiveGain() const {
    const AudioMixer* m = Mixer();
    return _volume * (m ? m->GroupGain(mixerGroup) : 1.0f);
}

void AudioSource::EnsureVoice() {
    AudioBackend* backend = _system ? _system->backend() : nullptr;
    if (_voice && _voiceBackend == backend) return;
    ReleaseVoice();
    if (!backend || !_clip) return;
    _voice = backend->CreateVoice(*_clip);
    // If no voice comes back, both fields stay empty and the clock alone carries the playback.
    _voiceBackend = _voice ? backend : nullptr;
    _sentGain = _sentLowPass = -1;
}

void AudioSource::ReleaseVoice() {
    if (_voice) _voiceBackend->DestroyVoice(_voice);
    _voice = NO_VOICE;
    _voiceBackend = nullptr;
}

void AudioSource::PushAll() {
    _voiceBackend->SetPitch(_voice, _pitch);
    _voiceBackend->SetLoop(_voice, _loop);
    _voiceBackend->SetMute(_voice, _mute);
    PushMix(true);
}

void AudioSource::PushMix(bool force) {
    if (!_voice) return;
    const float gain = effectiveGain();
    // The frame-by-frame call sends nothing while the values hold; force is for a voice about to
    // start, whose settings are all sent again.
    if (force || gain != _sentGain) {
        _voiceBackend->SetGain(_voice, gain);
        _sentGain = gain;
    }
    const AudioMixer* m = Mixer();
    const float cutoff = m ? m->current().lowPassCutoff : AudioBackend::LOW_PASS_OFF;
    if (force || cutoff != _sentLowPass) {
        _voiceBackend->SetLowPass(_voice, cutoff);
        _sentLowPass = cutoff;
    }
}

}  // namespace engine
