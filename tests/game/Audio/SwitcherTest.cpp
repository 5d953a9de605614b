// The pause dialog's sound and music toggles: they start from the stored settings, store each
// change through the game manager (saved at once) and bring the audio in line.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Binding.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Toggle.h"
#include "game/Audio/AudioManager.h"
#include "game/Audio/Switcher.h"
#include "game/Core/GameManager.h"
#include "game/Extensions/Ads/Api/AdController.h"

namespace fs = std::filesystem;

namespace {

// Fixture that gives a test its own preferences directory and a scene holding a GameManager and a
// one-source audio pool. The tests add toggles on top with MakeToggle, tick the scene where Start
// matters, then read results from the widget, the pictures, the pool source and the saved file.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        // The notifications are static, so subscriptions would outlive a scene; they are cleared
        // before this scene subscribes and again in TearDown.
        AudioManager::ResetNotifications();
        // Process id and test name together keep runs in parallel from sharing a store.
        dir = fs::temp_directory_path() /
              ("keyhole_switcher_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        scene = std::make_unique<engine::Scene>();
        // The store goes in before the GameManager is created, so its settings come from this
        // test's directory.
        scene->System<engine::Platform>().SetPrefs(engine::PrefsStore::Open(dir));
        scene->CreateObject("GameManager")->AddComponent<GameManager>();
        // The audio a toggle talks to: one pool source and no music.
        auto* root = scene->CreateObjectUnderConstruction("AudioManager", nullptr);
        sound = scene->CreateObjectUnderConstruction("Sound0", root->transform())
                    ->AddComponent<engine::AudioSource>();
        audio = root->AddComponent<AudioManager>();
        // The pool is filled before FinishConstruction, so the manager already has its source when
        // the object comes alive.
        audio->soundsAudioSources.emplace_back(sound);
        scene->FinishConstruction(root);
    }
    void TearDown() override {
        // The scene goes first: its components still use the notifications and the store that the
        // next lines clear away.
        scene.reset();
        AudioManager::ResetNotifications();
        Vandrel::Extensions::Ads::Api::AdController::ResetNotifications();
        fs::remove_all(dir);
    }

    // A toggle as the pause dialog has it: the widget flips, its change calls UpdateState.
    Switcher* MakeToggle(bool soundControl) {
        auto* o = scene->CreateObjectUnderConstruction(soundControl ? "Sounds" : "Music", nullptr);
        auto* on = scene->CreateObjectUnderConstruction("On", o->transform());
        auto* off = scene->CreateObjectUnderConstruction("Off", o->transform());
        auto* toggle = o->AddComponent<engine::Toggle>();
        auto* switcher = o->AddComponent<Switcher>();
        // The fields are set while the object is under construction, because the switcher picks
        // its setting by soundControl as soon as it is finished.
        switcher->soundControl = soundControl;
        switcher->stateOn = on;
        switcher->stateOff = off;
        engine::MethodBinding binding;
        binding.target = switcher;
        // The binding finds the method by its name as text, so renaming UpdateState compiles here
        // and breaks the toggle at run time.
        binding.method = "UpdateState";
        toggle->onValueChanged.bindings.push_back(binding);
        scene->FinishConstruction(o);
        return switcher;
    }
    int SavedValue(const char* key) {
        // A second store on the same file sees only what was saved.
        engine::PrefsStore reopened(dir / engine::PrefsStore::FILE_NAME);
        // -1 is the fallback for a key that was not saved, which keeps a missing value visible in
        // a failed comparison.
        return reopened.GetInt(key, -1);
    }
    bool Shown(Switcher* s, bool onPicture) {
        return (onPicture ? s->stateOn : s->stateOff)->activeSelf();
    }

    fs::path dir;
    std::unique_ptr<engine::Scene> scene;
    // Both pointers belong to the scene and dangle once TearDown has reset it.
    AudioManager* audio = nullptr;
    engine::AudioSource* sound = nullptr;
};

}  // namespace

TEST_F(Settings, AFreshStoreShowsBothOnAndEachTapStoresAndAppliesTheOther) {
    Switcher* sounds = MakeToggle(true);
    Switcher* music = MakeToggle(false);
    EXPECT_EQ(sounds->toggle->gameObject(), sounds->gameObject()) << "its own toggle";
    EXPECT_EQ(sounds->gameManager.get(), GameManager::Instance()) << "found by name";
    scene->Tick(1.0f / 60);  // Start: each applies its position once
    for (Switcher* s : {sounds, music}) {
        EXPECT_TRUE(s->toggle->isOn());
        EXPECT_TRUE(Shown(s, true));
        EXPECT_FALSE(Shown(s, false));
    }
    // The store began empty, so a value read back here was written and saved by the toggles' first
    // application, not merely assumed as a default.
    EXPECT_EQ(SavedValue("AUDIO_SOUND_STATE"), GameManager::AUDIO_STATE_ON);
    EXPECT_EQ(SavedValue("AUDIO_MUSIC_STATE"), GameManager::AUDIO_STATE_ON);

    sounds->toggle->Press();  // a tap: the widget flips once, the switcher follows
    EXPECT_FALSE(sounds->toggle->isOn());
    EXPECT_FALSE(Shown(sounds, true));
    EXPECT_TRUE(Shown(sounds, false));
    EXPECT_EQ(SavedValue("AUDIO_SOUND_STATE"), GameManager::AUDIO_STATE_OFF);
    // The music key must stay as it was: a switcher that ignored soundControl would write the
    // wrong setting here.
    EXPECT_EQ(SavedValue("AUDIO_MUSIC_STATE"), GameManager::AUDIO_STATE_ON);
    EXPECT_TRUE(sound->mute()) << "the notification brought the pool in line";

    sounds->UpdateState();  // applying again changes nothing: it never flips the widget
    EXPECT_FALSE(sounds->toggle->isOn());

    // The second tap takes the same path back, which shows that the source is unmuted as well as
    // muted.
    sounds->toggle->Press();
    EXPECT_TRUE(sounds->toggle->isOn());
    EXPECT_EQ(SavedValue("AUDIO_SOUND_STATE"), GameManager::AUDIO_STATE_ON);
    EXPECT_FALSE(sound->mute());
}

TEST_F(Settings, AToggleStartsFromTheStoredSetting) {
    // The setting is stored before the toggles are built, since they read it while being
    // constructed.
    scene->System<engine::Platform>().prefs().SetInt("AUDIO_MUSIC_STATE",
                                                     GameManager::AUDIO_STATE_OFF);
    scene->System<engine::Platform>().prefs().Save();
    Switcher* music = MakeToggle(false);
    Switcher* sounds = MakeToggle(true);
    // Checked before the first tick: the widget's position is already taken from the store, while
    // the pictures are checked after Start has run.
    EXPECT_FALSE(music->toggle->isOn());
    EXPECT_TRUE(sounds->toggle->isOn());
    scene->Tick(1.0f / 60);
    EXPECT_TRUE(Shown(music, false));
    EXPECT_FALSE(Shown(music, true));
    // Start stores the position it applies, so a toggle that began at its default would have
    // overwritten the stored OFF with ON.
    EXPECT_EQ(SavedValue("AUDIO_MUSIC_STATE"), GameManager::AUDIO_STATE_OFF);
}
