// A sound player on an object: clip, volume, pitch, mute, loop, and play/pause/stop. Playback is
// tracked on the game's unscaled clock (sound goes on while the game is paused) at the pitch's
// rate, so a non-looping source is busy exactly until its clip's length / pitch has elapsed, with
// or without a sound device. The audio backend, when there is one, follows every change.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioMixer;
class AudioSystem;

class AudioSource final : public Behaviour {
    KH_COMPONENT(AudioSource, Behaviour)

public:
    ~AudioSource() override;

    // Starts playing when the object becomes active and enabled.
    bool playOnAwake = true;
    // The mixer group whose gain multiplies the volume, and the mixer (null: the scene's mixer,
    // the first one created; no mixer at all: gain 1).
    AudioGroup mixerGroup = AudioGroup::Master;
    Ref<AudioMixer> mixer;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // A new clip stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // 0..1; mute leaves it as it is.
    float volume() const { return _volume; }
    void SetVolume(float volume);
    // Rate and pitch, 0..3 (0 holds the sound still: it stays busy).
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool mute() const { return _mute; }
    void SetMute(bool mute);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);

    // From the start; a paused source resumes instead. Without a clip nothing plays. A source
    // switched off (its object or itself) does not play.
    void Play();
    void Pause();
    void UnPause();
    // Stops and rewinds.
    void Stop();

    // Playing and not paused; a non-looping source stops being so when its clip has run out.
    bool isPlaying() const;
    bool isPaused() const { return _state == State::Paused; }
    // Position within the clip in seconds (0 when stopped). Setting it moves a playing or paused
    // source; Play always starts from the beginning.
    double time() const;
    void SetTime(double seconds);

    // volume x the mixer group's gain (what the backend is given, mute aside).
    float effectiveGain() const;
    VoiceId voice() const { return _voice; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    double Now() const;
    // Position a playing source has reached by `now`, not wrapped.
    double RawPosition(double now) const;
    // Brings the position up to the clock; a non-looping clip that ran out stops here.
    void Sync();
    void Finish();
    AudioSystem& System();
    AudioMixer* Mixer() const;
    bool SwitchedOn() const;

    // Backend side: a voice for the current clip on the current backend.
    void EnsureVoice();
    void ReleaseVoice();
    void PushAll();
    // Gain and low pass from the mixer, sent only when they changed (the system calls it each
    // frame).
    void PushMix(bool force);

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _mute = false;
    bool _loop = false;
    State _state = State::Stopped;
    double _position = 0;  // seconds into the clip at _mark
    double _mark = 0;      // unscaled clock when _position was taken
    AudioSystem* _system = nullptr;
    AudioBackend* _voiceBackend = nullptr;
    VoiceId _voice = NO_VOICE;
    float _sentGain = -1;
    float _sentLowPass = -1;
};

}  // namespace engine
