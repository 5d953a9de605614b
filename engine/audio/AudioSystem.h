// The scene's audio: keeps every source's playback in step with the unscaled game clock, hands
// mixer gains to the backend each frame, and logs what played so scripts and tests can ask
// "did the door creak?". `scene.System<AudioSystem>()`; silent until a backend is set.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class AudioMixer;
class AudioSource;

// One Play of a source.
struct AudioEvent {
    std::string clip;    // the clip's name ("Tap")
    std::string source;  // the source object's scene path ("/Audio/Sound2")
    Ref<AudioSource> audioSource;
    double time = 0;  // unscaled seconds since the scene started
    long frame = 0;
    bool muted = false;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
};

class AudioSystem final : public SceneSystem {
public:
    explicit AudioSystem(Scene& scene);
    ~AudioSystem() override;

    // The device that makes the sound (null: silent). Sources that are playing or paused move
    // to the new backend at their current position.
    void SetBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return _backend.get(); }

    // The mixer sources use when they name none: the first one created in the scene.
    AudioMixer* defaultMixer() const { return _mixers.empty() ? nullptr : _mixers.front(); }
    const std::vector<AudioSource*>& sources() const { return _sources; }

    // Plays since the log was last cleared, oldest first. The oldest are dropped once the log
    // holds MAX_EVENTS, so a long run does not grow without end.
    const std::vector<AudioEvent>& events() const { return _events; }
    void ClearEvents() { _events.clear(); }
    size_t CountPlays(std::string_view clip) const;
    static constexpr size_t MAX_EVENTS = 4096;

    // Ends clips that ran out, sends the mixer's gains to the voices and lets the backend top
    // up what it streams.
    void PostUpdate() override;

private:
    friend class AudioSource;
    friend class AudioMixer;

    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void Register(AudioMixer* mixer);
    void Unregister(AudioMixer* mixer);
    void Record(AudioSource& source);

    std::shared_ptr<AudioBackend> _backend;
    std::vector<AudioSource*> _sources;
    std::vector<AudioMixer*> _mixers;
    std::vector<AudioEvent> _events;
};

}  // namespace engine
