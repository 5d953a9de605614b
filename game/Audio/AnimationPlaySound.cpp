/*
 * Registers the clips and play methods by name and passes the chosen clip to the audio manager.
 * With no manager, no clip or no idle source, the event plays nothing.
 */
#include "game/Audio/AnimationPlaySound.h"

#include "game/Audio/AudioManager.h"

KH_REGISTER(AnimationPlaySound) {
    type.Field("sound00", &AnimationPlaySound::sound00);
    type.Field("sound01", &AnimationPlaySound::sound01);
    type.Field("sound02", &AnimationPlaySound::sound02);
    type.Method("PlaySound00", &AnimationPlaySound::PlaySound00);
    type.Method("PlaySound01", &AnimationPlaySound::PlaySound01);
    type.Method("PlaySound02", &AnimationPlaySound::PlaySound02);
}

void AnimationPlaySound::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip);
}
