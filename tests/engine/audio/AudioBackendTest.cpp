// What the audio model tells a backend: a device that only follows must hear about every play,
// pause, stop, gain and filter change, and a clip that ran out must be stopped there too.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Keeps the state a device would have for each voice.
class StateBackend final : public AudioBackend {
public:
    // The defaults are a voice that has been told nothing, so a check proves a call arrived only
    // where the expected value differs from them, such as gain 0.4 or cutoff 800.
    struct Voice {
        std::string clip;
        float gain = 1, pitch = 1, lowPass = LOW_PASS_OFF;
        bool loop = false, mute = false, playing = false;
        double time = 0;
    };
    // A map keeps references to its entries valid while others come and go, so a test can hold one
    // voice by reference until that voice itself is destroyed.
    std::map<VoiceId, Voice> voices;
    std::vector<std::string> calls;
    // Ids count up from 1 and are not reused: after voice 1 is destroyed the next one is 2, which
    // tells a new voice from an old one.
    VoiceId next = 1;

    VoiceId CreateVoice(const AudioClip& clip) override {
        voices[next].clip = clip.name();
        calls.push_back("create " + clip.name());
        return next++;
    }
    void DestroyVoice(VoiceId v) override {
        calls.push_back("destroy");
        voices.erase(v);
    }
    // at() throws for an id that was never created or is already destroyed, so a late call fails
    // the test instead of quietly making a new entry.
    void SetGain(VoiceId v, float g) override { voices.at(v).gain = g; }
    void SetMute(VoiceId v, bool m) override { voices.at(v).mute = m; }
    void SetPitch(VoiceId v, float p) override { voices.at(v).pitch = p; }
    void SetLoop(VoiceId v, bool l) override { voices.at(v).loop = l; }
    void SetLowPass(VoiceId v, float c) override { voices.at(v).lowPass = c; }
    void Play(VoiceId v) override {
        voices.at(v).playing = true;
        calls.push_back("play");
    }
    // Unlike Stop, this leaves time as it is; the position is kept for the resume.
    void Pause(VoiceId v) override {
        voices.at(v).playing = false;
        calls.push_back("pause");
    }
    void Stop(VoiceId v) override {
        voices.at(v).playing = false;
        voices.at(v).time = 0;
        calls.push_back("stop");
    }
    // Nothing here advances time by itself, so a voice's time is the last value sent, or 0 after
    // Stop.
    void SetTime(VoiceId v, double t) override { voices.at(v).time = t; }
};

// The length is given as a frame count, cut to a whole number: 2.0 s becomes 96000 frames,
// whatever the channel count.
std::shared_ptr<AudioClip> StereoClip(const std::string& path, double seconds) {
    return std::make_shared<AudioClip>(path, static_cast<std::int64_t>(seconds * 48000), 2, 48000);
}
}  // namespace

TEST(AudioBackend, FollowsTheModel) {
    Scene scene;
    auto backend = std::make_shared<StateBackend>();
    scene.System<AudioSystem>().SetBackend(backend);
    auto* mixer = scene.CreateObject("Mixer")->AddComponent<AudioMixer>();
    // The second value is the music volume and the fourth the filter cutoff, which give the 0.4
    // and 800 checked below.
    mixer->snapshots = {{"Menu", {1, 0.5f, 1, 800}}, {"Gameplay", {1, 1, 1, 22000}}};
    // A transition of 0 seconds takes effect at once, so the Menu mix is already in force when the
    // source starts.
    mixer->TransitionTo("Menu", 0);

    auto* s = scene.CreateObject("Music")->AddComponent<AudioSource>();
    s->mixerGroup = AudioGroup::Music;
    s->SetClip(StereoClip("Music/MainTheme.ogg", 2.0));
    s->SetVolume(0.8f);
    s->SetMute(true);
    s->Play();
    ASSERT_EQ(s->voice(), 1u);
    const auto& v = backend->voices.at(1);
    EXPECT_EQ(v.clip, "MainTheme");
    EXPECT_TRUE(v.playing);
    EXPECT_TRUE(v.mute);
    EXPECT_FLOAT_EQ(v.gain, 0.4f) << "volume x music group";
    EXPECT_FLOAT_EQ(v.lowPass, 800.0f);

    mixer->TransitionTo("Gameplay", 1.0f);
    for (int i = 0; i < 5; ++i) scene.Tick(0.1f);
    // Halfway from 0.5 to 1 the music group is at 0.75, and 0.75 x 0.8 = 0.6. The source is still
    // muted here: gain and mute travel separately.
    EXPECT_NEAR(v.gain, 0.6f, 1e-4) << "the system sends the moving mix each frame";
    s->SetPitch(1.5f);
    s->SetLoop(true);
    s->SetMute(false);
    EXPECT_FLOAT_EQ(v.pitch, 1.5f);
    EXPECT_TRUE(v.loop);
    EXPECT_FALSE(v.mute);

    s->Pause();
    EXPECT_FALSE(v.playing);
    s->UnPause();
    EXPECT_TRUE(v.playing);
    // The pitch was changed after the five ticks, so they count at pitch 1: 5 x 0.1 = 0.5 s.
    EXPECT_NEAR(v.time, 0.5, 1e-4) << "resumes where the model paused";
    for (int i = 0; i < 2; ++i) scene.Tick(0.1f);
    EXPECT_NEAR(s->time(), 0.8, 1e-4) << "0.2 s more at pitch 1.5";

    // A non-looping clip that runs out is stopped on the device as well.
    s->SetLoop(false);
    // From 0.8 s the 2 s clip has 1.2 s left, which pitch 1.5 plays in 0.8 s, so 20 ticks pass the
    // end comfortably.
    for (int i = 0; i < 20; ++i) scene.Tick(0.1f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(v.playing);

    // A new clip needs a new voice; destroying the source lets go of it.
    s->SetClip(StereoClip("Sounds/Tap.wav", 0.2));
    s->Play();
    // Voice 1 is erased by now, so the reference v must not be used from here on.
    EXPECT_EQ(backend->voices.count(1), 0u);
    EXPECT_EQ(s->voice(), 2u);
    scene.Destroy(s->gameObject());
    scene.FlushDestroys();
    EXPECT_TRUE(backend->voices.empty());
}

TEST(AudioBackend, SourcesMoveToANewBackendWhereTheyAre) {
    Scene scene;
    auto* s = scene.CreateObject("Sound")->AddComponent<AudioSource>();
    s->SetClip(StereoClip("Sounds/Wind.wav", 3.0));
    s->SetLoop(true);
    s->Play();
    for (int i = 0; i < 5; ++i) scene.Tick(0.1f);  // silent so far

    auto backend = std::make_shared<StateBackend>();
    scene.System<AudioSystem>().SetBackend(backend);
    // Stops the test here if there is no voice, since begin() below would have nothing to point
    // at.
    ASSERT_EQ(backend->voices.size(), 1u);
    const auto& v = backend->voices.begin()->second;
    EXPECT_TRUE(v.playing);
    EXPECT_TRUE(v.loop);
    EXPECT_NEAR(v.time, 0.5, 1e-4);

    // The test's own shared_ptr keeps the old backend alive, so its emptied voice list can still
    // be read.
    scene.System<AudioSystem>().SetBackend(nullptr);
    EXPECT_TRUE(backend->voices.empty());
    EXPECT_TRUE(s->isPlaying()) << "silent, but the model goes on";
}
