// Lets an animation play sounds from its key frames: each event plays one of three clips
// through the audio manager's pool.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

class AnimationPlaySound : public engine::Behaviour {
    KH_COMPONENT(AnimationPlaySound, engine::Behaviour)

public:
    std::shared_ptr<engine::AudioClip> sound00;
    std::shared_ptr<engine::AudioClip> sound01;
    std::shared_ptr<engine::AudioClip> sound02;

    void PlaySound00() { Play(sound00); }
    void PlaySound01() { Play(sound01); }
    void PlaySound02() { Play(sound02); }

private:
    static void Play(const std::shared_ptr<engine::AudioClip>& clip);
};
