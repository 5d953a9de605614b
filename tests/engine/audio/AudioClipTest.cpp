// Clip headers read from real sound files through libsndfile.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The process id keeps test programs running side by side out of each other's files. Both tests
// here use the same directory, so each one removes it at its end.
fs::path TempDir() {
    fs::path d = fs::temp_directory_path() / ("keyhole_audio_clip_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
}

// A frame holds one sample for each channel, so 72000 stereo frames need 144000 samples. A failed
// ASSERT leaves this helper only; the calling test carries on.
void WriteWav(const fs::path& path, int channels, int rate, int frames, int format) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    std::vector<short> samples(static_cast<size_t>(frames * channels), 1000);
    sf_writef_short(f, samples.data(), frames);
    // Closing completes the header with the final length, so it has to happen before anything
    // reads the file back.
    sf_close(f);
}
}  // namespace

TEST(AudioClip, ReadsLengthChannelsAndRateFromTheHeader) {
    const fs::path dir = TempDir();
    // The length is frames over rate and does not depend on channels: 72000 stereo frames at 48000
    // Hz last 1.5 s, not 3 s.
    struct Case {
        const char* file;
        int channels, rate, frames, format;
        double length;
    } cases[] = {
        {"Tap.wav", 1, 44100, 22050, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.5},
        {"Wind.wav", 2, 48000, 72000, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.5},
        {"Bell.flac", 1, 22050, 22050, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1.0},
    };
    for (const Case& c : cases) {
        WriteWav(dir / c.file, c.channels, c.rate, c.frames, c.format);
        std::string error;
        // The first path is the file opened on disk, the second the asset path the clip keeps as
        // its own.
        auto clip = AudioClip::ReadHeader(dir / c.file, std::string("Sounds/") + c.file, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->name(), fs::path(c.file).stem().string());
        EXPECT_EQ(clip->path(), std::string("Sounds/") + c.file);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), c.rate);
        EXPECT_EQ(clip->frames(), c.frames);
        EXPECT_DOUBLE_EQ(clip->length(), c.length);
        EXPECT_EQ(clip->file(), dir / c.file);
    }
    fs::remove_all(dir);
}

TEST(AudioClip, MissingOrBrokenFilesSayWhich) {
    const fs::path dir = TempDir();
    // The right first four bytes alone must not be enough. The temporary stream closes at the end
    // of the statement, so the text is on disk before the read.
    std::ofstream(dir / "Noise.wav") << "RIFF but not really a wave file";
    // A proper header with no frames behind it counts as broken too.
    WriteWav(dir / "Empty.wav", 1, 44100, 0, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    for (const char* name : {"Missing.wav", "Noise.wav", "Empty.wav"}) {
        std::string error;
        EXPECT_EQ(AudioClip::ReadHeader(dir / name, name, error), nullptr) << name;
        // The message must hold the full path on disk, not just the short name passed as the asset
        // path.
        EXPECT_NE(error.find((dir / name).string()), std::string::npos) << error;
    }
    fs::remove_all(dir);
}
