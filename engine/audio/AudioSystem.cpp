/*
 * Holds plain pointers to the sources and mixers of a scene, which register themselves and
 * withdraw in their destructors; if the system goes first, it clears their pointers back to it.
 * Once a frame PostUpdate settles the sources and their gains, then updates the backend. Swapping
 * the backend rebuilds voices from the sources' own state, and a Play that starts a clip leaves an
 * entry in a bounded log.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

AudioSystem::AudioSystem(Scene& scene) : SceneSystem(scene) {}

AudioSystem::~AudioSystem() {
    // Sources of a scene go before its systems; any left (never woken) just forget us.
    for (AudioSource* s : _sources) {
        s->ReleaseVoice();
        s->_system = nullptr;
    }
    for (AudioMixer* m : _mixers) m->_system = nullptr;
}

void AudioSystem::SetBackend(std::shared_ptr<AudioBackend> backend) {
    if (backend == _backend) return;
    const auto old = _backend;  // alive until every voice on it is gone
    for (AudioSource* s : _sources) s->ReleaseVoice();
    _backend = std::move(backend);
    if (!_backend) return;
    for (AudioSource* s : _sources) {
        // Brings the position up to now and stops a clip that has run out, so it is not started
        // again on the new backend.
        s->Sync();
        if (s->_state == AudioSource::State::Stopped) continue;
        s->EnsureVoice();
        if (!s->_voice) continue;
        s->PushAll();
        _backend->SetTime(s->_voice, s->_position);
        if (s->_state == AudioSource::State::Playing) _backend->Play(s->_voice);
    }
}

size_t AudioSystem::CountPlays(std::string_view clip) const {
    return static_cast<size_t>(std::count_if(
        _events.begin(), _events.end(), [clip](const AudioEvent& e) { return e.clip == clip; }));
}

void AudioSystem::PostUpdate() {
    for (AudioSource* s : _sources) {
        s->Sync();
        s->PushMix(false);
    }
    if (_backend) _backend->Update();
}

void AudioSystem::Register(AudioSource* source) {
    if (std::find(_sources.begin(), _sources.end(), source) == _sources.end())
        _sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(_sources, source);
}

// Order matters: the front mixer is the default, and when it leaves the next one takes over.
void AudioSystem::Register(AudioMixer* mixer) {
    if (std::find(_mixers.begin(), _mixers.end(), mixer) == _mixers.end()) _mixers.push_back(mixer);
}

void AudioSystem::Unregister(AudioMixer* mixer) {
    std::erase(_mixers, mixer);
}

void AudioSystem::Record(AudioSource& source) {
    // Drops half at once: at 4096 entries the oldest 2048 go, so the shifting happens once in 2048
    // plays rather than on each.
    if (_events.size() >= MAX_EVENTS)
        _events.erase(_events.begin(), _events.begin() + MAX_EVENTS / 2);
    AudioEvent e;
    e.clip = source.clip() ? source.clip()->name() : std::string();
    e.source = source.transform()->path();
    e.audioSource = &source;
    e.time = scene().time().unscaledTime();
    e.frame = scene().time().frameCount();
    e.muted = source.mute();
    e.loop = source.loop();
    e.volume = source.volume();
    e.pitch = source.pitch();
    _events.push_back(std::move(e));
}

}  // namespace engine
