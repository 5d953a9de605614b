// Playback state of audio sources on the game clock: the pool of sound sources relies on
// "busy" meaning exactly "the clip has not run out yet".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
std::shared_ptr<AudioClip> MonoClip(const std::string& path, double seconds) {
    return std::make_shared<AudioClip>(path, static_cast<std::int64_t>(seconds * 44100), 1, 44100);
}

// Three sound sources under one object, the way the game's sound pool is laid out.
struct Pool : ::testing::Test {
    Scene scene;
    std::vector<AudioSource*> sources;
    std::shared_ptr<AudioClip> tap = MonoClip("Sounds/Tap.wav", 1.0);
    std::shared_ptr<AudioClip> creak = MonoClip("Sounds/Creak.wav", 0.5);

    void SetUp() override {
        GameObject* holder = scene.CreateObject("Audio");
        for (int i = 0; i < 3; ++i) {
            auto* s = scene.CreateObject("Sound" + std::to_string(i), holder->transform())
                          ->AddComponent<AudioSource>();
            s->playOnAwake = false;
            sources.push_back(s);
        }
    }
    // The pool rule: the first source not playing takes the clip, loop off, volume 1.
    AudioSource* PlaySound(const std::shared_ptr<AudioClip>& clip) {
        for (AudioSource* s : sources) {
            if (s->isPlaying()) continue;
            s->SetClip(clip);
            s->SetLoop(false);
            s->SetVolume(1);
            s->Play();
            return s;
        }
        return nullptr;
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) scene.Tick(dt);
    }
};
}  // namespace

TEST_F(Pool, BusyUntilTheClipRunsOutThenFree) {
    AudioSource* a = PlaySound(tap);
    AudioSource* b = PlaySound(tap);
    AudioSource* c = PlaySound(creak);
    ASSERT_EQ(a, sources[0]);
    ASSERT_EQ(b, sources[1]);
    ASSERT_EQ(c, sources[2]);
    EXPECT_EQ(PlaySound(tap), nullptr) << "no stealing of a busy source";

    Frames(4);  // 0.4 s
    EXPECT_TRUE(c->isPlaying());
    EXPECT_NEAR(c->time(), 0.4, 1e-4);
    Frames(1);  // 0.5 s: the creak has run out, the taps have not
    EXPECT_FALSE(c->isPlaying());
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(PlaySound(tap), c) << "the first idle source is taken again";

    Frames(4);  // 0.9 s
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    Frames(1);  // 1.0 s
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(c->isPlaying()) << "started at 0.5 s, runs to 1.5 s";
    EXPECT_EQ(PlaySound(creak), a);
}

TEST_F(Pool, LoopingStaysBusyUntilStopped) {
    AudioSource* lent = PlaySound(creak);
    lent->SetLoop(true);  // a drag sound held by its caller
    Frames(23);           // many clip lengths
    EXPECT_TRUE(lent->isPlaying());
    EXPECT_NEAR(lent->time(), 0.3, 1e-3) << "2.3 s into a 0.5 s loop";
    EXPECT_EQ(PlaySound(tap), sources[1]);

    lent->Stop();
    EXPECT_FALSE(lent->isPlaying());
    EXPECT_EQ(lent->time(), 0.0);
    EXPECT_EQ(PlaySound(tap), lent);
    EXPECT_FALSE(lent->loop()) << "reuse resets loop";

    // Loop switched off mid-clip: the current pass finishes, then the source is free.
    lent->SetLoop(true);
    Frames(12);  // 1.2 s into a 1 s clip: 0.2 s into the second pass
    lent->SetLoop(false);
    Frames(7);
    EXPECT_TRUE(lent->isPlaying());
    Frames(1);
    EXPECT_FALSE(lent->isPlaying());
}

TEST_F(Pool, PausedIsNotPlayingAndResumesWhereItWas) {
    AudioSource* s = PlaySound(tap);
    Frames(3);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    Frames(20);
    EXPECT_NEAR(s->time(), 0.3, 1e-4) << "the clock does not move a paused source";

    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Frames(6);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying()) << "0.3 s before the pause + 0.7 s after";

    // Play on a paused source resumes; Play on a playing one starts again.
    s->Play();
    Frames(2);
    s->Pause();
    s->Play();
    EXPECT_NEAR(s->time(), 0.2, 1e-4);
    s->Play();
    EXPECT_NEAR(s->time(), 0.0, 1e-9);
}

TEST_F(Pool, MuteKeepsTheVolumeAndStillCountsAgainstThePool) {
    for (AudioSource* s : sources) s->SetMute(true);  // sounds switched off in the settings
    AudioSource* s = PlaySound(tap);
    s->SetVolume(0.4f);
    EXPECT_TRUE(s->mute());
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
    EXPECT_TRUE(s->isPlaying());
    s->SetMute(false);
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
    Frames(10);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Pool, PitchScalesTheRateAndTimeScaleDoesNot) {
    AudioSource* fast = PlaySound(tap);
    fast->SetPitch(2);
    scene.time().SetTimeScale(0);  // the game pauses; sound goes on
    Frames(4);
    EXPECT_TRUE(fast->isPlaying());
    EXPECT_NEAR(fast->time(), 0.8, 1e-4);
    Frames(1);
    EXPECT_FALSE(fast->isPlaying()) << "a 1 s clip at pitch 2 lasts 0.5 s";

    // A pitch change mid-clip keeps the position reached so far.
    AudioSource* s = PlaySound(tap);
    EXPECT_FLOAT_EQ(s->pitch(), 2.0f) << "the pool resets loop and volume only";
    s->SetPitch(1);
    Frames(2);
    s->SetPitch(0.5f);
    Frames(3);
    EXPECT_NEAR(s->time(), 0.35, 1e-4);
}

TEST_F(Pool, SwitchedOffSourcesStopAndRefuseToPlay) {
    AudioSource* s = PlaySound(tap);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    EXPECT_FALSE(s->isPlaying()) << "playOnAwake is off";

    auto* music = scene.CreateObject("Music")->AddComponent<AudioSource>();
    music->gameObject()->SetActive(false);
    music->SetClip(tap);
    music->SetLoop(true);
    music->gameObject()->SetActive(true);  // playOnAwake (default on) starts it
    EXPECT_TRUE(music->isPlaying());

    AudioSource* none = scene.CreateObject("Empty")->AddComponent<AudioSource>();
    none->Play();  // no clip: nothing, and no event
    EXPECT_FALSE(none->isPlaying());
    EXPECT_EQ(scene.System<AudioSystem>().CountPlays(""), 0u);
}

TEST_F(Pool, EventLogRecordsEachPlay) {
    auto& audio = scene.System<AudioSystem>();
    sources[1]->SetMute(true);
    PlaySound(tap);
    Frames(2);
    PlaySound(creak);
    PlaySound(creak);  // third source
    ASSERT_EQ(audio.events().size(), 3u);
    const AudioEvent& first = audio.events()[0];
    EXPECT_EQ(first.clip, "Tap");
    EXPECT_EQ(first.source, "/Audio/Sound0");
    EXPECT_EQ(first.audioSource.get(), sources[0]);
    EXPECT_DOUBLE_EQ(first.time, 0.0);
    const AudioEvent& second = audio.events()[1];
    EXPECT_EQ(second.clip, "Creak");
    EXPECT_EQ(second.source, "/Audio/Sound1");
    EXPECT_TRUE(second.muted);
    EXPECT_NEAR(second.time, 0.2, 1e-6);
    EXPECT_EQ(second.frame, 2);
    EXPECT_EQ(audio.CountPlays("Creak"), 2u);

    audio.ClearEvents();
    EXPECT_TRUE(audio.events().empty());
    sources[0]->Play();  // a source played directly is logged too
    ASSERT_EQ(audio.events().size(), 1u);
    EXPECT_EQ(audio.events()[0].clip, "Tap");
}

TEST_F(Pool, EventLogKeepsTheNewestWhenFull) {
    auto& audio = scene.System<AudioSystem>();
    sources[0]->SetClip(tap);
    for (size_t i = 0; i < AudioSystem::MAX_EVENTS + 10; ++i) sources[0]->Play();
    EXPECT_LE(audio.events().size(), AudioSystem::MAX_EVENTS);
    EXPECT_GE(audio.events().size(), AudioSystem::MAX_EVENTS / 2);
    sources[0]->SetClip(creak);
    sources[0]->Play();
    EXPECT_EQ(audio.events().back().clip, "Creak");
}

TEST_F(Pool, DestroyedSourceLeavesTheSystem) {
    auto& audio = scene.System<AudioSystem>();
    EXPECT_EQ(audio.sources().size(), 3u);
    AudioSource* s = PlaySound(tap);
    scene.Destroy(s->gameObject());
    scene.FlushDestroys();
    EXPECT_EQ(audio.sources().size(), 2u);
    ASSERT_EQ(audio.events().size(), 1u);
    EXPECT_EQ(audio.events()[0].audioSource.get(), nullptr);
    EXPECT_EQ(audio.events()[0].source, "/Audio/Sound0");
    Frames(3);  // nothing touches the freed source
}
