// All sound of the game: the looping theme on its own source, sound effects by clip name on a
// fixed pool of sources, the player's two mute settings, the mixer's menu and gameplay moods,
// and the music's pause while a full-screen ad is on screen.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "game/Core/EventsManager.h"

class AudioManager : public engine::Behaviour {
    KH_COMPONENT(AudioManager, engine::Behaviour)

public:
    static AudioManager* Instance() { return _instance.get(); }

    // Raised when a sound or music setting changed; starts with one do-nothing handler.
    static engine::Event<> OnAudioSettingsChanged;
    // Back to the start-up state (one do-nothing handler): the notification outlives any scene,
    // so a game session's end and tests reset it.
    static void ResetNotifications();

    // The store keys of the two settings and where the music comes from.
    static constexpr std::string_view MUSIC_STATE_KEY = "AUDIO_MUSIC_STATE";
    static constexpr std::string_view SOUND_STATE_KEY = "AUDIO_SOUND_STATE";
    static constexpr std::string_view MUSIC_PATH = "Music/MainTheme";

    // Every sound effect the game can play; a clip's name is its asset name.
    std::vector<std::shared_ptr<engine::AudioClip>> soundsCache;
    // The folder of the game's clips ("Sounds"): every clip the recipes make is loaded from it
    // into soundsCache when the manager is created, so the clip names live in one place only.
    std::string soundsFolder;
    engine::Ref<engine::AudioSource> environmentAudioSource;           // the music
    std::vector<engine::Ref<engine::AudioSource>> soundsAudioSources;  // the pool, in order
    engine::Ref<engine::AudioMixer> mixer;  // holds the "Menu" and "Gameplay" snapshots

    // The source that plays (lent to the caller while it plays), or null: an unknown name or a
    // pool with every source busy plays nothing.
    engine::AudioSource* PlaySound(const std::string& soundName);
    engine::AudioSource* PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    std::shared_ptr<engine::AudioClip> GetSound(const std::string& soundName) const;
    // The stored sound setting is off (read afresh on every call).
    bool SoundsMuted() const;

    // Volume and play state only: a muted theme stays muted across a pause and resume.
    void PauseMusic();
    void ResumeMusic();

    // Re-reads both settings into the mute flags of the music and of every pool source.
    void OnAudioSettingsChangedHandler();
    void OnShowMenu(EventsManager::IEventArg* arg);
    void OnShowGame(EventsManager::IEventArg* arg);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool StoredOff(std::string_view key) const;
    void MoveMixerTo(std::string_view snapshot);

    static engine::Ref<AudioManager> _instance;
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> _soundsCacheByName;
    bool _subscribedToBus = false;
};
