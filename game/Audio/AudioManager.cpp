#include "game/Audio/AudioManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "game/Audio/ClipNames.h"
#include "game/Core/GameManager.h"
#include "game/Extensions/Ads/Api/AdController.h"

using Vandrel::Extensions::Ads::Api::AdController;

KH_REGISTER(AudioManager) {
    type.Field("soundsCache", &AudioManager::soundsCache);
    type.Field("soundsFolder", &AudioManager::soundsFolder);
    type.Field("environmentAudioSource", &AudioManager::environmentAudioSource);
    type.Field("soundsAudioSources", &AudioManager::soundsAudioSources);
    type.Field("mixer", &AudioManager::mixer);
    type.Method("PauseMusic", &AudioManager::PauseMusic);
    type.Method("ResumeMusic", &AudioManager::ResumeMusic);
    type.Method("OnAudioSettingsChangedHandler", &AudioManager::OnAudioSettingsChangedHandler);
}

namespace {
void NothingAtAll() {}

engine::Event<> WithNoOp() {
    engine::Event<> e;
    e.Add(engine::Delegate<>::Function(reinterpret_cast<const void*>(&NothingAtAll), NothingAtAll));
    return e;
}
}  // namespace

engine::Ref<AudioManager> AudioManager::_instance;
engine::Event<> AudioManager::OnAudioSettingsChanged = WithNoOp();

void AudioManager::ResetNotifications() {
    OnAudioSettingsChanged = WithNoOp();
}

void AudioManager::Awake() {
    if (!_instance) _instance = this;

    // For clips of the same name the earliest one in the list wins.
    _soundsCacheByName.clear();
    for (size_t i = 0; i < soundsCache.size(); ++i) {
        const auto& clip = soundsCache[i];
        if (!clip) {
            engine::Log::WarningOnce("AudioManager " + transform()->path() + ": soundsCache/" +
                                     std::to_string(i) + " holds no clip");
            continue;
        }
        _soundsCacheByName.try_emplace(clip->name(), clip);
    }
    if (!soundsFolder.empty()) {
        auto& assets = scene().System<engine::Assets>();
        for (const char* name : GameClips::NAMES) {
            if (_soundsCacheByName.count(name)) continue;
            // A missing file is logged by the asset system; that clip then plays nothing.
            if (auto clip = assets.Load<engine::AudioClip>(soundsFolder + "/" + name)) {
                soundsCache.push_back(clip);
                _soundsCacheByName.emplace(name, std::move(clip));
            }
        }
    }

    if (engine::AudioSource* music = environmentAudioSource.get()) {
        // A missing theme is logged by the asset system; the game then runs without music.
        music->SetClip(scene().System<engine::Assets>().Load<engine::AudioClip>(MUSIC_PATH));
        music->SetMute(StoredOff(MUSIC_STATE_KEY));
        // The theme runs from here to the end of the game; the setting only mutes it.
        music->SetLoop(true);
        if (music->clip()) music->Play();
    } else {
        engine::Log::WarningOnce("AudioManager " + transform()->path() +
                                 ": environmentAudioSource is not set; the game has no music");
    }

    OnAudioSettingsChanged.Add(
        engine::Delegate<>::Bind(this, &AudioManager::OnAudioSettingsChangedHandler));
}

void AudioManager::Start() {
    if (EventsManager* bus = EventsManager::Instance()) {
        bus->RegisterEventHandler("ShowMenu",
                                  EventsManager::Method::Bind(this, &AudioManager::OnShowMenu));
        bus->RegisterEventHandler("ShowGame",
                                  EventsManager::Method::Bind(this, &AudioManager::OnShowGame));
        _subscribedToBus = true;
    } else {
        engine::Log::WarningOnce("AudioManager " + transform()->path() +
                                 ": no event bus in the scene; the mixer keeps its mood");
    }
    AdController::OnFullscreenAdShown.Add(
        engine::Delegate<>::Bind(this, &AudioManager::PauseMusic));
    AdController::OnFullscreenAdHidden.Add(
        engine::Delegate<>::Bind(this, &AudioManager::ResumeMusic));
}

void AudioManager::OnDestroy() {
    // The manager lives for the whole game; this only keeps the notifications, which outlive
    // the scene, free of handlers that can never run again.
    OnAudioSettingsChanged.Remove(
        engine::Delegate<>::Bind(this, &AudioManager::OnAudioSettingsChangedHandler));
    AdController::OnFullscreenAdShown.Remove(
        engine::Delegate<>::Bind(this, &AudioManager::PauseMusic));
    AdController::OnFullscreenAdHidden.Remove(
        engine::Delegate<>::Bind(this, &AudioManager::ResumeMusic));
    if (EventsManager* bus = EventsManager::Instance(); bus && _subscribedToBus) {
        bus->UnregisterEventHandler("ShowMenu",
                                    EventsManager::Method::Bind(this, &AudioManager::OnShowMenu));
        bus->UnregisterEventHandler("ShowGame",
                                    EventsManager::Method::Bind(this, &AudioManager::OnShowGame));
    }
}

engine::AudioSource* AudioManager::PlaySound(const std::string& soundName) {
    auto clip = GetSound(soundName);
    return clip ? PlaySound(clip) : nullptr;
}

engine::AudioSource* AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return nullptr;
    // The first idle source, never a busy one: no queue, no priority, no stealing.
    for (const auto& ref : soundsAudioSources) {
        engine::AudioSource* source = ref.get();
        if (!source || source->isPlaying()) continue;
        source->SetClip(clip);
        // A lent source that a caller left looping or faded is put back to plain playback.
        source->SetLoop(false);
        source->SetVolume(1);
        source->Play();
        return source;
    }
    return nullptr;
}

std::shared_ptr<engine::AudioClip> AudioManager::GetSound(const std::string& soundName) const {
    auto it = _soundsCacheByName.find(soundName);
    return it == _soundsCacheByName.end() ? nullptr : it->second;
}

bool AudioManager::SoundsMuted() const {
    return StoredOff(SOUND_STATE_KEY);
}

void AudioManager::PauseMusic() {
    engine::AudioSource* music = environmentAudioSource.get();
    if (!music) return;
    music->SetVolume(0);
    music->Pause();
}

void AudioManager::ResumeMusic() {
    engine::AudioSource* music = environmentAudioSource.get();
    if (!music) return;
    music->SetVolume(1);
    // Play resumes a paused theme where it stopped; a theme that is still playing is left
    // alone rather than started over.
    if (!music->isPlaying()) music->Play();
}

void AudioManager::OnAudioSettingsChangedHandler() {
    if (engine::AudioSource* music = environmentAudioSource.get())
        music->SetMute(StoredOff(MUSIC_STATE_KEY));
    const bool soundsOff = StoredOff(SOUND_STATE_KEY);
    for (const auto& ref : soundsAudioSources)
        if (engine::AudioSource* source = ref.get()) source->SetMute(soundsOff);
}

void AudioManager::OnShowMenu(EventsManager::IEventArg*) {
    MoveMixerTo("Menu");
}

void AudioManager::OnShowGame(EventsManager::IEventArg*) {
    MoveMixerTo("Gameplay");
}

bool AudioManager::StoredOff(std::string_view key) const {
    auto& prefs = scene().System<engine::Platform>().prefs();
    return prefs.GetInt(key, GameManager::AUDIO_STATE_ON) == GameManager::AUDIO_STATE_OFF;
}

void AudioManager::MoveMixerTo(std::string_view snapshot) {
    constexpr float MOOD_TRANSITION_SECONDS = 1.0f;
    if (engine::AudioMixer* m = mixer.get()) {
        m->TransitionTo(snapshot, MOOD_TRANSITION_SECONDS);  // warns when a snapshot is missing
    } else {
        engine::Log::WarningOnce("AudioManager " + transform()->path() +
                                 ": mixer is not set; the mood does not change");
    }
}
