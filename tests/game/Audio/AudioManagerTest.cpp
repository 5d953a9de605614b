// The audio manager: the pool of effect sources, the two mute settings, the music's pause for
// full-screen ads, the mixer's moods on the bus events, and the scene's audio template with
// every clip the game plays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "game/Audio/AnimationPlaySound.h"
#include "game/Audio/AudioManager.h"
#include "game/Core/EventsManager.h"
#include "game/Core/GameManager.h"
#include "game/Extensions/Ads/Api/AdController.h"
#include "support/ClipNames.h"

using engine::AudioClip;
using engine::AudioSource;
using Vandrel::Extensions::Ads::Api::AdController;

namespace {

// A clip with a length but no sound data: one channel at 8000 samples a second, so 0.25 s is 2000
// samples. The manager finds it by the bare file name, "Tap" for "Sounds/Tap.wav".
std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
    return std::make_shared<AudioClip>("Sounds/" + name + ".wav",
                                       static_cast<std::int64_t>(seconds * 8000), 1, 8000);
}

// An audio manager built the way a template builds it (fields first, then Awake), over the
// build's synthesised theme.
struct AudioWorld {
    engine::Scene scene;
    AudioManager* audio = nullptr;
    AudioSource* music = nullptr;
    std::vector<AudioSource*> pool;

    // Prepares the manager but leaves it asleep until Build(), which gives a test the chance to
    // write settings that Awake will find. The notifications are static, so listeners from earlier
    // tests are removed first.
    explicit AudioWorld(std::vector<std::shared_ptr<AudioClip>> clips, int poolSize = 3) {
        AudioManager::ResetNotifications();
        AdController::ResetNotifications();
        scene.time().SetFixedStep(1.0f / 60.0f);
        scene.System<engine::Assets>().SetRoot(KEYHOLE_SOUNDS_DIR, "sounds");
        // An object under construction holds back Awake, so the clips and sources assigned below
        // are in place when it runs.
        root = scene.CreateObjectUnderConstruction("AudioManager", nullptr);
        music = NewSource("Music");
        // The order of creation is the order in which the pool is searched, and the tests rely on
        // it.
        for (int i = 0; i < poolSize; ++i) pool.push_back(NewSource("Sound" + std::to_string(i)));
        audio = root->AddComponent<AudioManager>();
        audio->soundsCache = std::move(clips);
        audio->environmentAudioSource = music;
        for (AudioSource* s : pool) audio->soundsAudioSources.emplace_back(s);
    }
    // Runs Awake; the store can be filled before.
    void Build() { scene.FinishConstruction(root); }
    engine::PrefsStore& prefs() { return scene.System<engine::Platform>().prefs(); }
    // Returns the audio system's own growing list by reference, so a test that wants to compare
    // must keep the size and not the reference.
    const std::vector<engine::AudioEvent>& plays() {
        return scene.System<engine::AudioSystem>().events();
    }
    // The manager listens to static notifications, which would outlive it.
    ~AudioWorld() {
        AudioManager::ResetNotifications();
        AdController::ResetNotifications();
    }

private:
    AudioSource* NewSource(const std::string& name) {
        auto* s = scene.CreateObjectUnderConstruction(name, root->transform())
                      ->AddComponent<AudioSource>();
        // A source that started by itself would count as busy and upset the order in which the
        // pool is taken.
        s->playOnAwake = false;
        return s;
    }
    engine::GameObject* root = nullptr;
};

}  // namespace

// A source is busy while its clip plays. With three sources, one long clip and two short ones fill
// the pool, and the next request gets null.
TEST(AudioPool, TakesTheFirstIdleSourceAndNeverStealsABusyOne) {
    AudioWorld w({Clip("Tap", 0.25), Clip("Creak", 1.0)});
    w.Build();
    EXPECT_EQ(w.audio->PlaySound("Nothing"), nullptr) << "unknown names play nothing";

    EXPECT_EQ(w.audio->PlaySound("Creak"), w.pool[0]);
    EXPECT_EQ(w.audio->PlaySound("Tap"), w.pool[1]);
    EXPECT_EQ(w.audio->PlaySound("Tap"), w.pool[2]);
    EXPECT_EQ(w.audio->PlaySound("Tap"), nullptr) << "every source busy: no queue, no stealing";
    EXPECT_EQ(w.pool[0]->clip()->name(), "Creak");

    // 0.3 s is more than a tap's 0.25 s and less than the creak's 1 s, so only the first source is
    // still busy.
    w.scene.Advance(0.3f);  // the taps ran out, the creak goes on
    EXPECT_TRUE(w.pool[0]->isPlaying());
    EXPECT_EQ(w.audio->PlaySound("Tap"), w.pool[1]) << "the first idle one, in pool order";
    EXPECT_EQ(w.audio->PlaySound("Tap"), w.pool[2]);
    EXPECT_EQ(w.audio->PlaySound("Tap"), nullptr);
}

// PlaySound hands its source to the caller, who may change it. The changes last as long as the
// source is in use, and the next PlaySound that takes it sets loop and volume back.
TEST(AudioPool, ALentSourceKeepsItsLoopOnlyUntilItIsTakenAgain) {
    AudioWorld w({Clip("DragTable", 0.5)}, 1);
    w.Build();
    AudioSource* lent = w.audio->PlaySound("DragTable");
    ASSERT_EQ(lent, w.pool[0]);
    lent->SetLoop(true);
    lent->SetVolume(0.3f);
    // Four times the clip's length: without the loop the source would have been idle long ago.
    w.scene.Advance(2.0f);
    EXPECT_TRUE(lent->isPlaying()) << "a looping lent source stays busy";
    EXPECT_EQ(w.audio->PlaySound("DragTable"), nullptr);

    lent->Stop();  // the caller lets go
    // The pool has a single source, so this is certain to be the one whose loop and volume were
    // changed.
    EXPECT_EQ(w.audio->PlaySound("DragTable"), lent);
    EXPECT_FALSE(lent->loop());
    EXPECT_FLOAT_EQ(lent->volume(), 1.0f);
}

// The two clips differ in length but share a name, and comparing pointers tells which of them was
// picked.
TEST(AudioPool, TheEarliestOfTwoClipsWithOneNameWins) {
    auto first = Clip("Bell", 0.5), second = Clip("Bell", 2.0);
    AudioWorld w({first, second});
    w.Build();
    EXPECT_EQ(w.audio->GetSound("Bell"), first);
    EXPECT_EQ(w.audio->PlaySound("Bell")->clip(), first);
}

// The stored setting and the mute flags on the sources are separate: SoundsMuted() reads the
// store, while the flags change only when the notification is raised.
TEST(AudioSettings, SettingsOnlyMuteAndThePoolTakesThemFromTheNotification) {
    AudioWorld w({Clip("Tap", 0.25)});
    // Written before Build, so Awake already finds the sounds switched off and still leaves the
    // pool unmuted.
    w.prefs().SetInt(AudioManager::SOUND_STATE_KEY, GameManager::AUDIO_STATE_OFF);
    w.Build();
    EXPECT_TRUE(w.audio->SoundsMuted());
    EXPECT_FALSE(w.pool[0]->mute()) << "the pool is not muted at creation";
    EXPECT_FALSE(w.music->mute());

    // No frame has run yet, so the manager listens to this notification from Awake on; the ad
    // notifications need Start as well.
    AudioManager::OnAudioSettingsChanged.Raise();
    for (AudioSource* s : w.pool) EXPECT_TRUE(s->mute());
    EXPECT_FALSE(w.music->mute());

    // Muting changes neither the volume nor the use of the pool: the sound holds its source, and
    // the next one has to take the second.
    AudioSource* s = w.audio->PlaySound("Tap");
    ASSERT_EQ(s, w.pool[0]) << "a muted sound still plays and takes its source";
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    EXPECT_TRUE(w.plays().back().muted);
    EXPECT_EQ(w.audio->PlaySound("Tap"), w.pool[1]);

    // Writing to the store changes the answer of SoundsMuted() at once, but the flags on the
    // sources wait for the next Raise.
    w.prefs().SetInt(AudioManager::SOUND_STATE_KEY, GameManager::AUDIO_STATE_ON);
    w.prefs().SetInt(AudioManager::MUSIC_STATE_KEY, GameManager::AUDIO_STATE_OFF);
    EXPECT_FALSE(w.audio->SoundsMuted()) << "read afresh on every call";
    AudioManager::OnAudioSettingsChanged.Raise();
    EXPECT_FALSE(w.pool[0]->mute());
    EXPECT_TRUE(w.music->mute());
    EXPECT_FLOAT_EQ(w.music->volume(), 1.0f);
}

// The manager needs no clips of its own here, as the theme is loaded from the sounds folder. Mute
// and pause are kept apart, so a player who switched the music off does not get it back after an
// ad.
TEST(AudioSettings, TheThemeLoopsFromCreationAndAPauseForAnAdKeepsItsMute) {
    AudioWorld w({});
    w.prefs().SetInt(AudioManager::MUSIC_STATE_KEY, GameManager::AUDIO_STATE_OFF);
    w.Build();
    ASSERT_TRUE(w.music->clip()) << "Music/MainTheme from the build's sounds";
    EXPECT_EQ(w.music->clip()->name(), "MainTheme");
    EXPECT_TRUE(w.music->isPlaying());
    EXPECT_TRUE(w.music->loop());
    EXPECT_TRUE(w.music->mute()) << "stored off: muted, yet running";

    w.scene.Tick(0);  // Start: the manager listens to the ad notifications
    // Lets the theme move on from zero, so that resuming where it paused can be told from starting
    // over.
    w.scene.Advance(1.0f);
    AdController::OnFullscreenAdShown.Raise();
    EXPECT_TRUE(w.music->isPaused());
    EXPECT_FLOAT_EQ(w.music->volume(), 0.0f);
    const double pausedAt = w.music->time();
    // Time spent paused must not count: after these 2 s the position is still the one noted
    // before.
    w.scene.Advance(2.0f);
    AdController::OnFullscreenAdHidden.Raise();
    EXPECT_TRUE(w.music->isPlaying());
    EXPECT_FLOAT_EQ(w.music->volume(), 1.0f);
    EXPECT_TRUE(w.music->mute()) << "pause and resume never touch the mute flag";
    EXPECT_NEAR(w.music->time(), pausedAt, 1e-6) << "resumed where it paused";

    // A restart would add an entry to the list of plays, so an unchanged size shows that nothing
    // was started.
    const size_t playsBefore = w.plays().size();
    w.audio->ResumeMusic();  // a resume with no pause before it does not start the theme over
    EXPECT_EQ(w.plays().size(), playsBefore);
    EXPECT_NEAR(w.music->time(), pausedAt, 1e-6);
}

// The events name the mood to move to and the mixer needs a second to get there, so the target
// changes at once while the current values follow.
TEST(AudioMixer, TheMoodFollowsTheMenuAndTheGameOverOneSecond) {
    AudioManager::ResetNotifications();
    engine::Scene scene;
    scene.time().SetFixedStep(1.0f / 60.0f);
    // The manager adds its handlers to the bus in Start, so the bus has to exist before the Tick
    // below.
    scene.CreateObject("EventsManager")->AddComponent<EventsManager>();
    auto& assets = scene.System<engine::Assets>();
    assets.SetRoot(KEYHOLE_SOURCE_DIR "/assets", "assets");
    assets.AddRoot(KEYHOLE_SOUNDS_DIR, "sounds");
    std::vector<std::string> errors;
    auto t = assets.Load<engine::Template>("templates/AudioManager", &errors);
    ASSERT_TRUE(t) << (errors.empty() ? "" : errors.front());
    engine::Instantiate(scene, *t);
    AudioManager* audio = AudioManager::Instance();
    ASSERT_TRUE(audio && audio->mixer);
    engine::AudioMixer* mixer = audio->mixer.get();
    ASSERT_TRUE(mixer->FindSnapshot("Menu") && mixer->FindSnapshot("Gameplay"));
    scene.Tick(0);  // Start: the bus handlers

    EventsManager::Instance()->ExecuteEvent("ShowGame");
    EXPECT_EQ(mixer->targetSnapshot(), "Gameplay");
    // Half way through the second; the next wait makes it 1.05 s, just past the end, where the
    // values must equal the snapshot's exactly.
    scene.Advance(0.5f);
    EXPECT_TRUE(mixer->isTransitioning());
    scene.Advance(0.55f);
    EXPECT_FALSE(mixer->isTransitioning());
    EXPECT_EQ(mixer->current(), mixer->FindSnapshot("Gameplay")->values);

    // The way back is checked too, which shows that the first change did not merely leave the
    // mixer on its starting values.
    EventsManager::Instance()->ExecuteEvent("ShowMenu");
    scene.Advance(1.05f);
    EXPECT_EQ(mixer->current(), mixer->FindSnapshot("Menu")->values);
    AudioManager::ResetNotifications();
}

// Uses the game's real template and sounds, so a clip that is missing from the template or loads
// empty fails here under its own name.
TEST(AudioTemplate, HoldsEveryClipTheGamePlaysAndAPoolThatStartsUnmuted) {
    AudioManager::ResetNotifications();
    engine::Scene scene;
    auto& assets = scene.System<engine::Assets>();
    assets.SetRoot(KEYHOLE_SOURCE_DIR "/assets", "assets");
    assets.AddRoot(KEYHOLE_SOUNDS_DIR, "sounds");
    std::vector<std::string> errors;
    auto t = assets.Load<engine::Template>("templates/AudioManager", &errors);
    ASSERT_TRUE(t) << (errors.empty() ? "" : errors.front());
    engine::Instantiate(scene, *t);
    AudioManager* audio = AudioManager::Instance();
    ASSERT_TRUE(audio);

    for (const char* name : keyhole_test::GAME_CLIP_NAMES) {
        auto clip = audio->GetSound(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.0) << name;
    }
    // A smaller pool would drop sounds when several play together, since a request that finds no
    // idle source is not queued.
    ASSERT_GE(audio->soundsAudioSources.size(), 6u);
    for (const auto& s : audio->soundsAudioSources) {
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->mute());
        EXPECT_FALSE(s->isPlaying()) << "the pool is idle until something plays";
    }
    EXPECT_TRUE(audio->environmentAudioSource->isPlaying()) << "a fresh store: music on";
    EXPECT_FALSE(audio->environmentAudioSource->mute());

    // An animation's key-frame sound goes through the same pool.
    auto* anim =
        scene.CreateObjectUnderConstruction("Door", nullptr)->AddComponent<AnimationPlaySound>();
    // Set while the object is still under construction; the first sound is left empty on purpose
    // for the call that must do nothing.
    anim->sound01 = audio->GetSound("Creak");
    scene.FinishConstruction(anim->gameObject());
    anim->PlaySound00();  // no clip: nothing
    anim->PlaySound01();
    const auto& plays = scene.System<engine::AudioSystem>().events();
    ASSERT_FALSE(plays.empty());
    // The list keeps the order of the plays, so the last entry is the one just made. The whole
    // pool was idle, which is why it must have gone to the first source.
    EXPECT_EQ(plays.back().clip, "Creak");
    EXPECT_EQ(plays.back().audioSource.get(), audio->soundsAudioSources[0].get());
    AudioManager::ResetNotifications();
}
