/*
 * Ties a toggle to the stored sound or music setting. Awake fills in missing references and puts
 * the stored value into the toggle; Start runs UpdateState once, so that the pictures and the
 * audio agree with it from the beginning. Later calls of UpdateState carry the toggle's position
 * the other way, to the game manager and the audio.
 */
#include "game/Audio/Switcher.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/GameManager.h"

KH_REGISTER(Switcher) {
    type.Field("stateOn", &Switcher::stateOn);
    type.Field("stateOff", &Switcher::stateOff);
    type.Field("soundControl", &Switcher::soundControl);
    type.Field("toggle", &Switcher::toggle);
    type.Field("gameManager", &Switcher::gameManager);
    type.Method("UpdateState", &Switcher::UpdateState);
}

void Switcher::Awake() {
    if (!toggle) toggle = GetComponent<engine::Toggle>();
    if (!gameManager)
        if (engine::GameObject* holder = scene().Find("GameManager", true))
            gameManager = holder->GetComponent<GameManager>();
    const std::string_view key =
        soundControl ? AudioManager::SOUND_STATE_KEY : AudioManager::MUSIC_STATE_KEY;
    const int stored = scene().System<engine::Platform>().prefs().GetInt(key, 0);
    if (engine::Toggle* t = toggle.get()) {
        // Without notifying: the first UpdateState comes before the first frame.
        t->SetIsOnWithoutNotify(stored == GameManager::AUDIO_STATE_ON);
    } else {
        engine::Log::WarningOnce("Switcher " + transform()->path() + ": no toggle to show");
    }
}

void Switcher::Start() {
    UpdateState();
}

void Switcher::UpdateState() {
    engine::Toggle* t = toggle.get();
    // Without a toggle there is no value to apply, so the pictures and the stored setting stay as
    // they are.
    if (!t) return;
    const bool on = t->isOn();
    if (engine::GameObject* o = stateOn.get()) o->SetActive(on);
    if (engine::GameObject* o = stateOff.get()) o->SetActive(!on);
    const int state = on ? GameManager::AUDIO_STATE_ON : GameManager::AUDIO_STATE_OFF;
    if (GameManager* game = gameManager.get()) {
        if (soundControl)
            game->SetSound(state);
        else
            game->SetMusic(state);
    } else {
        engine::Log::WarningOnce("Switcher " + transform()->path() +
                                 ": no game manager; the setting is not stored");
    }
    // Comes last because the audio manager's handler reads the settings back from the store:
    // raised before the setters, it would apply the old ones.
    AudioManager::OnAudioSettingsChanged.Raise();
}
