/*
 * Treats a transition as a function of the clock: nothing advances per frame, and current() works
 * the values out from _from, _to, _start and _length when asked. Waking picks the first snapshot
 * and registers with the scene's AudioSystem, which lends the earliest registered mixer to sources
 * that name none. A new transition only rewrites those four fields and the target name.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

KH_REGISTER(AudioMixer) {
    type.Field("snapshots", &AudioMixer::snapshots);
    type.Field("startSnapshot", &AudioMixer::startSnapshot);
}

AudioMixer::~AudioMixer() {
    // _system is null when the mixer never woke or the system was destroyed first.
    if (_system) _system->Unregister(this);
}

void AudioMixer::Awake() {
    const AudioMixerSnapshot* first = nullptr;
    if (!startSnapshot.empty()) {
        first = FindSnapshot(startSnapshot);
        if (!first)
            Log::Warning("AudioMixer " + transform()->path() + ": no snapshot named \"" +
                         startSnapshot + "\" to start with; starting with the first");
    }
    if (!first && !snapshots.empty()) first = &snapshots.front();
    if (first) {
        _from = _to = first->values;
        _targetName = first->name;
    }
    _start = Now();
    _length = 0;
    _system = &scene().System<AudioSystem>();
    _system->Register(this);
}

const AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    for (const auto& s : snapshots)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot* snapshot, float seconds) {
    if (!snapshot) return;
    const double now = Now();
    // Has to run before the fields below change: it captures the blend reached so far, so cutting
    // into a running transition causes no jump.
    _from = current();
    _to = snapshot->values;
    _start = now;
    _length = seconds > 0 ? seconds : 0;
    _targetName = snapshot->name;
}

bool AudioMixer::TransitionTo(std::string_view snapshotName, float seconds) {
    const AudioMixerSnapshot* s = FindSnapshot(snapshotName);
    if (!s) {
        Log::WarningOnce("AudioMixer " + transform()->path() + ": no snapshot named \"" +
                         std::string(snapshotName) + "\"");
        return false;
    }
    TransitionTo(s, seconds);
    return true;
}

AudioMixerValues AudioMixer::current() const {
    // Also keeps a zero length out of the division. Going from volume 1 to 0.2 over 2 s, 0.5 s in
    // gives t = 0.25 and volume 0.8.
    if (_length <= 0) return _to;
    const double t = (Now() - _start) / _length;
    return AudioMixerValues::Lerp(_from, _to, static_cast<float>(t));
}

bool AudioMixer::isTransitioning() const {
    return _length > 0 && Now() - _start < _length;
}

double AudioMixer::Now() const {
    return scene().time().unscaledTime();
}

}  // namespace engine
