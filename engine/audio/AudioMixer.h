// The mixer: named snapshots (moods such as "Menu" and "Gameplay") and timed transitions between
// them. Its current values are the gains of the Master, Music and Sounds groups and the low-pass
// cutoff that every source routed through it takes. Runs on the unscaled clock, so a paused
// game (time scale 0) still finishes a transition.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSystem;

class AudioMixer final : public Behaviour {
    KH_COMPONENT(AudioMixer, Behaviour)

public:
    ~AudioMixer() override;

    std::vector<AudioMixerSnapshot> snapshots;
    // The snapshot in force when the mixer wakes; empty = the first one.
    std::string startSnapshot;

    // Null when there is no snapshot of that name.
    const AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
    // Moves from the current values to the snapshot's over `seconds` (at once for 0 or less).
    // A snapshot of another mixer is taken by its values. Null does nothing.
    void TransitionTo(const AudioMixerSnapshot* snapshot, float seconds);
    // By name; false (and a warning naming the mixer) when it has no such snapshot.
    bool TransitionTo(std::string_view snapshotName, float seconds);

    // Values at this moment of the unscaled clock.
    AudioMixerValues current() const;
    float GroupGain(AudioGroup group) const { return current().GroupGain(group); }
    // The snapshot last transitioned to (or started with); empty if none.
    const std::string& targetSnapshot() const { return _targetName; }
    bool isTransitioning() const;

protected:
    void Awake() override;

private:
    friend class AudioSystem;
    double Now() const;

    AudioSystem* _system = nullptr;  // set when it wakes; outlives every object of the scene

    AudioMixerValues _from;
    AudioMixerValues _to;
    double _start = 0;
    double _length = 0;
    std::string _targetName;
};

}  // namespace engine
