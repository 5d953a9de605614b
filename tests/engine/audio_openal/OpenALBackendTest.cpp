// The audio model playing through OpenAL: a scene's sources on a loopback device, where the
// rendered mix shows what play, pause, mute and volume did; clips that cannot play stay silent.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenALBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class OpenALBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        _dir = fs::temp_directory_path() / ("keyhole_albackend_" + std::to_string(::getpid()));
        fs::create_directories(_dir);
        auto device = OpenALDevice::OpenLoopback(44100);
        ASSERT_TRUE(device->Available());
        _device = device.get();
        _backend = std::make_shared<OpenALBackend>(std::move(device));
        _scene.time().SetFixedStep(1.0f / 60.0f);
        _scene.System<AudioSystem>().SetBackend(_backend);
    }
    void TearDown() override {
        _scene.System<AudioSystem>().SetBackend(nullptr);
        fs::remove_all(_dir);
    }

    std::shared_ptr<AudioClip> Tone(const std::string& name, double seconds) {
        const fs::path path = _dir / (name + ".wav");
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(f, nullptr);
        std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 44100));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(
                16000 * std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / 44100));
        sf_write_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(f);
        std::string error;
        auto clip = AudioClip::ReadHeader(path, "Sounds/" + name + ".wav", error);
        EXPECT_NE(clip, nullptr) << error;
        return clip;
    }
    AudioSource* Source(std::shared_ptr<AudioClip> clip) {
        auto* s = _scene.CreateObject("Sound")->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        s->SetLoop(true);
        return s;
    }
    // RMS of the mix after a frame of the game (OpenAL ramps changes over a few ms).
    double Level() {
        _scene.Tick(1.0f / 60.0f);
        std::vector<float> frames(2 * 4096);
        _device->RenderLoopback(frames);
        _device->RenderLoopback(frames);
        double sum = 0;
        for (float v : frames) sum += static_cast<double>(v) * v;
        return std::sqrt(sum / static_cast<double>(frames.size()));
    }

    fs::path _dir;
    Scene _scene;
    OpenALDevice* _device = nullptr;
    std::shared_ptr<OpenALBackend> _backend;
};

TEST_F(OpenALBackendTest, SourcesAreHeardAsTheModelSays) {
    AudioSource* source = Source(Tone("Hum", 1.0));
    EXPECT_LT(Level(), 1e-4);
    source->Play();
    const double full = Level();
    EXPECT_GT(full, 0.05);
    source->SetVolume(0.5f);
    EXPECT_NEAR(Level(), full * 0.5, full * 0.05);
    source->SetMute(true);
    EXPECT_LT(Level(), 1e-4);
    source->SetMute(false);
    EXPECT_NEAR(Level(), full * 0.5, full * 0.05);
    source->Pause();
    EXPECT_LT(Level(), 1e-4);
    source->UnPause();
    EXPECT_GT(Level(), 0.02);
    source->Stop();
    EXPECT_LT(Level(), 1e-4);
}

TEST_F(OpenALBackendTest, ClipsThatCannotPlayGiveNoVoice) {
    const AudioClip inMemory("Sounds/Made.wav", 44100, 1, 44100);
    EXPECT_EQ(_backend->CreateVoice(inMemory), NO_VOICE);
    auto clip = Tone("Gone", 0.5);
    fs::remove(clip->file());
    EXPECT_EQ(_backend->CreateVoice(*clip), NO_VOICE);
    // The model still keeps time for a source whose clip is silent.
    AudioSource* source = Source(clip);
    source->Play();
    EXPECT_LT(Level(), 1e-4);
    EXPECT_TRUE(source->isPlaying());
}

// The music: a clip long enough to stream is kept fed by the frames, and a device that comes
// late takes it up where the game's clock has it.
TEST_F(OpenALBackendTest, ALongClipStreamsFrameByFrameAndJoinsALateDeviceOnTime) {
    _device->SetStreamingLength(1.0);
    auto theme = Tone("Theme", 3.0);
    _scene.System<AudioSystem>().SetBackend(nullptr);
    AudioSource* music = Source(theme);
    music->Play();
    for (int frame = 0; frame < 100; ++frame) _scene.Tick(1.0f / 60.0f);
    _scene.System<AudioSystem>().SetBackend(_backend);
    ASSERT_NE(music->voice(), NO_VOICE);
    ASSERT_TRUE(_device->IsStreamed(_device->GetClip(music->voice())));
    EXPECT_NEAR(_device->GetTime(music->voice()), music->time(), 1e-3);

    // Eight seconds of frames, each mixing its own 1/60 s: nearly three times round.
    std::vector<float> frame(2 * 735);
    float quietest = 1.0f;
    for (int i = 0; i < 480; ++i) {
        _scene.Tick(1.0f / 60.0f);
        _device->RenderLoopback(frame);
        if (i >= 2)  // past OpenAL's fade-in
            quietest = std::min(quietest, *std::max_element(frame.begin(), frame.end()));
    }
    EXPECT_GT(quietest, 0.2f) << "no frame went silent";
    EXPECT_TRUE(_device->IsPlaying(music->voice()));
    EXPECT_NEAR(_device->GetTime(music->voice()), music->time(), 0.05);
}

TEST(OpenALBackendCreate, NoDeviceSaysSoAndGivesNothing) {
    std::vector<std::string> lines;
    auto old = Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    auto backend = OpenALBackend::Create("no such sound card");
    Log::SetSink(std::move(old));
    EXPECT_EQ(backend, nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("runs silent"), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace engine
