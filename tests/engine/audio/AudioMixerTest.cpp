// Mixer moods: snapshots read from a template, timed transitions on the unscaled clock, and the
// group gains that sources take from them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Reads plain values only: snapshots hold no references and no assets.
class ValueContext final : public ReadContext {
public:
    // Records an error and never runs the callback, so a snapshot that asked for a reference would
    // show up in ctx.errors().
    void ResolveReference(std::string_view, std::string_view path, RefTarget,
                          std::function<void(Object*)>) override {
        Error(path, "no references here");
    }
    std::shared_ptr<Asset> LoadAsset(std::string_view, const std::type_info&,
                                     std::string_view path) override {
        Error(path, "no assets here");
        return nullptr;
    }
};

// Gameplay leaves out three values on purpose. The tests rely on what fills them: sounds volume 1
// and a cutoff of 22000.
const char* SNAPSHOTS = R"([
    {"name": "Menu", "masterVolume": 1, "musicVolume": 1, "soundsVolume": 0.5,
     "lowPassCutoff": 500},
    {"name": "Gameplay", "musicVolume": 0.6}
])";

// Fills the snapshots through the field's own JSON reader, looked up by name, so the tests cover
// the parsing as well as the mixing. The last argument of read is the path that error messages
// start from.
AudioMixer* MakeMixer(Scene& scene) {
    GameObject* o = scene.CreateObject("Mixer");
    o->SetActive(false);  // fields first, then it wakes, as a template does
    auto* mixer = o->AddComponent<AudioMixer>();
    ValueContext ctx;
    mixer->type()
        .FindField("snapshots")
        ->read(*mixer, nlohmann::json::parse(SNAPSHOTS), ctx, "/snapshots");
    EXPECT_TRUE(ctx.ok()) << (ctx.errors().empty() ? "" : ctx.errors()[0]);
    o->SetActive(true);
    return mixer;
}
}  // namespace

TEST(AudioMixer, StartsInTheFirstSnapshotAndTransitionsOverTime) {
    Scene scene;
    AudioMixer* mixer = MakeMixer(scene);
    // No start snapshot was named, so the first in the list is taken when the mixer wakes.
    EXPECT_EQ(mixer->targetSnapshot(), "Menu");
    EXPECT_FLOAT_EQ(mixer->current().soundsVolume, 0.5f);
    EXPECT_FLOAT_EQ(mixer->GroupGain(AudioGroup::Sounds), 0.5f);

    const AudioMixerSnapshot* gameplay = mixer->FindSnapshot("Gameplay");
    ASSERT_NE(gameplay, nullptr);
    EXPECT_EQ(mixer->FindSnapshot("Credits"), nullptr);
    mixer->TransitionTo(gameplay, 1.0f);
    EXPECT_TRUE(mixer->isTransitioning());
    EXPECT_FLOAT_EQ(mixer->current().musicVolume, 1.0f) << "no time has passed yet";

    scene.time().SetTimeScale(0);  // the pause dialog does not hold the mixer back
    // Five ticks of 0.1 s are half of the 1 s transition, even though the time scale is 0.
    for (int i = 0; i < 5; ++i) scene.Tick(0.1f);
    // A copy, so the three checks below look at one moment of the mix.
    const AudioMixerValues mid = mixer->current();
    // Halfway from 1 to 0.6 is 0.8, and for sounds halfway from 0.5 to 1 is 0.75.
    EXPECT_NEAR(mid.musicVolume, 0.8f, 1e-4);
    EXPECT_NEAR(mid.soundsVolume, 0.75f, 1e-4);
    // The cutoff moves by equal ratios, not equal steps: the middle of 500 and 22000 is about 3317
    // Hz, where a straight line would give 11250.
    EXPECT_NEAR(mid.lowPassCutoff, std::sqrt(500.0f * 22000.0f), 1.0f) << "even in pitch";
    // The target names where the mix is heading, so it already reads Gameplay halfway there.
    EXPECT_EQ(mixer->targetSnapshot(), "Gameplay");

    for (int i = 0; i < 5; ++i) scene.Tick(0.1f);
    EXPECT_FALSE(mixer->isTransitioning());
    // Compared without tolerance: a finished transition must land on the snapshot's own values,
    // with no rounding left over from the steps.
    EXPECT_EQ(mixer->current(), gameplay->values);

    // Back to the menu from the middle of another transition: it starts from where it was.
    mixer->TransitionTo("Menu", 1.0f);
    for (int i = 0; i < 5; ++i) scene.Tick(0.1f);
    EXPECT_TRUE(mixer->TransitionTo("Gameplay", 0));
    EXPECT_EQ(mixer->current(), gameplay->values) << "0 seconds is at once";
    // An unknown name returns false and leaves the target as it was.
    EXPECT_FALSE(mixer->TransitionTo("Credits", 1.0f));
    EXPECT_EQ(mixer->targetSnapshot(), "Gameplay");
}

TEST(AudioMixer, SourcesTakeTheirGroupsGain) {
    Scene scene;
    AudioMixer* mixer = MakeMixer(scene);
    auto* music = scene.CreateObject("Music")->AddComponent<AudioSource>();
    music->mixerGroup = AudioGroup::Music;
    auto* sound = scene.CreateObject("Sound")->AddComponent<AudioSource>();
    sound->mixerGroup = AudioGroup::Sounds;
    sound->SetVolume(0.8f);
    // Keeps its default group and volume, so it stays at 1 under both snapshots while the other
    // two change.
    auto* plain = scene.CreateObject("Plain")->AddComponent<AudioSource>();

    EXPECT_FLOAT_EQ(music->effectiveGain(), 1.0f);
    // Own volume times group volume: 0.8 x 0.5 = 0.4. None of the sources was handed a mixer, yet
    // they follow the one in the scene.
    EXPECT_FLOAT_EQ(sound->effectiveGain(), 0.4f);
    // No tick follows, so the gains below must come from the mix as it stands at the moment of
    // asking.
    mixer->TransitionTo("Gameplay", 0);
    EXPECT_FLOAT_EQ(music->effectiveGain(), 0.6f);
    EXPECT_FLOAT_EQ(sound->effectiveGain(), 0.8f);
    EXPECT_FLOAT_EQ(plain->effectiveGain(), 1.0f);
    EXPECT_FLOAT_EQ(sound->volume(), 0.8f) << "the mixer never changes a source's own volume";
}

TEST(AudioMixer, BrokenSnapshotsAreReportedAtTheirPlace) {
    Scene scene;
    auto* mixer = scene.CreateObject("Mixer")->AddComponent<AudioMixer>();
    ValueContext ctx;
    // The file name is put in front of the path in each message, as the first check expects.
    ctx.file = "scenes/Main.json";
    mixer->type()
        .FindField("snapshots")
        ->read(
            *mixer,
            nlohmann::json::parse(
                R"([{"musicVolume": 0.5}, {"name": "Loud", "masterVolume": 3}, {"name": "X", "bass": 1}])"),
            ctx, "/components/0/snapshots");
    // Each of the three entries has one fault, and a bad entry does not end the reading, so all
    // three are reported. ASSERT also guards the indexing below.
    ASSERT_EQ(ctx.errors().size(), 3u);
    EXPECT_NE(ctx.errors()[0].find("scenes/Main.json: /components/0/snapshots/0"),
              std::string::npos);
    EXPECT_NE(ctx.errors()[0].find("name"), std::string::npos);
    EXPECT_NE(ctx.errors()[1].find("/1/masterVolume: out of range"), std::string::npos);
    EXPECT_NE(ctx.errors()[2].find("unknown snapshot value \"bass\""), std::string::npos);

    ValueContext groups;
    AudioGroup g = AudioGroup::Master;
    FieldCodec<AudioGroup>::Read("Music", g, groups, "/mixerGroup");
    EXPECT_EQ(g, AudioGroup::Music);
    FieldCodec<AudioGroup>::Read("Voices", g, groups, "/mixerGroup");
    // A name that is not a group leaves the earlier value in place instead of falling back to a
    // default.
    EXPECT_EQ(g, AudioGroup::Music);
    ASSERT_EQ(groups.errors().size(), 1u);
    EXPECT_NE(groups.errors()[0].find("unknown mixer group \"Voices\""), std::string::npos);
}
