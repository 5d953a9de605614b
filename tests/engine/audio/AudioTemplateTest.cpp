// The audio objects as a scene file describes them: clips by path through the asset system,
// sources naming their mixer group, and a mixer with its snapshots.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The samples are silent because only the length matters here. At 8000 Hz, 2000 frames are 0.25 s,
// a value floating point holds exactly.
void WriteWav(const fs::path& path, int frames) {
    fs::create_directories(path.parent_path());
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = 8000;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    std::vector<short> samples(static_cast<size_t>(frames), 0);
    sf_writef_short(f, samples.data(), frames);
    sf_close(f);
}
}  // namespace

TEST(AudioTemplate, BuildsSourcesAndMixerFromAScene) {
    // The process id in the name gives each running test program a directory of its own.
    const fs::path root =
        fs::temp_directory_path() / ("keyhole_audio_tpl_" + std::to_string(::getpid()));
    WriteWav(root / "Sounds/Tap.wav", 2000);  // 0.25 s
    // Menu stands second in the list, so starting in it proves that startSnapshot wins over the
    // order. The source finds its mixer by object name and component type.
    std::ofstream(root / "Audio.json") << R"({"name": "Audio", "children": [
      {"name": "Mixer", "components": [{"type": "AudioMixer", "startSnapshot": "Menu", "snapshots": [
         {"name": "Gameplay", "musicVolume": 0.5},
         {"name": "Menu", "soundsVolume": 0.25, "lowPassCutoff": 900}]}]},
      {"name": "Sound0", "components": [{"type": "AudioSource", "clip": "Sounds/Tap.wav",
         "volume": 0.8, "loop": false, "playOnAwake": true, "mixerGroup": "Sounds",
         "mixer": "@Mixer:AudioMixer"}]}]})";
    // Two faults in one component, a missing clip and an unknown group, to see that the first does
    // not hide the second.
    std::ofstream(root / "Broken.json") << R"({"name": "Audio", "components": [
      {"type": "AudioSource", "clip": "Sounds/Missing.wav", "mixerGroup": "Voices"}]})";
    {
        // The scene lives in this inner block, so it and its assets are gone before the directory
        // is removed.
        Scene scene;
        auto& assets = scene.System<Assets>();
        // The template and the clip path inside it are both looked up under this root.
        assets.SetRoot(root, "assets");
        std::vector<std::string> errors;
        auto t = assets.Load<Template>("Audio.json", &errors);
        ASSERT_TRUE(t) << errors.front();
        GameObject* audio = Instantiate(scene, *t);
        auto* source =
            audio->transform()->Find("Sound0")->gameObject()->GetComponent<AudioSource>();
        auto* mixer = audio->transform()->Find("Mixer")->gameObject()->GetComponent<AudioMixer>();
        ASSERT_TRUE(source && mixer);
        ASSERT_TRUE(source->clip());
        EXPECT_EQ(source->clip()->name(), "Tap");
        EXPECT_DOUBLE_EQ(source->clip()->length(), 0.25);
        EXPECT_EQ(source->mixer.get(), mixer);
        EXPECT_EQ(mixer->targetSnapshot(), "Menu");
        // Volume 0.8 times the Menu sounds volume 0.25 gives 0.2; the Gameplay values play no
        // part.
        EXPECT_FLOAT_EQ(source->effectiveGain(), 0.8f * 0.25f);
        EXPECT_TRUE(source->isPlaying()) << "play on awake";
        // Exactly one event: waking up starts the source once, not once for each field that was
        // set.
        ASSERT_EQ(scene.System<AudioSystem>().events().size(), 1u);
        EXPECT_EQ(scene.System<AudioSystem>().events()[0].source, "/Audio/Sound0");
        // Two ticks of 0.125 s add up to exactly 0.25 s. The source plays at the halfway point and
        // is free as soon as the time reaches the length, not a frame later.
        scene.Tick(0.125f);
        EXPECT_TRUE(source->isPlaying());
        scene.Tick(0.125f);
        EXPECT_FALSE(source->isPlaying());

        // The list is used again, so it is emptied to keep the next checks to messages from
        // Broken.json.
        errors.clear();
        // A template with a faulty field gives null rather than an object with parts left out.
        EXPECT_EQ(assets.Load<Template>("Broken.json", &errors), nullptr);
        std::string all;
        // Joined into one text, so the checks do not depend on the order of the messages.
        for (const auto& e : errors) all += e + "\n";
        EXPECT_NE(all.find("Missing.wav"), std::string::npos) << all;
        EXPECT_NE(all.find("unknown mixer group \"Voices\""), std::string::npos) << all;
    }
    fs::remove_all(root);
}
