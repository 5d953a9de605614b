// WAVE clips and Ogg Vorbis headers read without libsndfile (the browser build's readers), held
// against libsndfile's own reading of the same files.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/OggVorbisHeader.h"
#include "engine/audio/WaveFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The tests below share this directory within one process and each removes it at the end, so they
// rely on running one after another.
fs::path WaveDir() {
    fs::path d = fs::temp_directory_path() / ("keyhole_wave_file_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
}

// A rising and falling tone through libsndfile, so every byte of a sample matters.
std::string WriteWave(const fs::path& path, int channels, int frames, int format,
                      int rate = 22050) {
    // Returns the bytes of the finished file, or an empty string if it could not be opened.
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    // EXPECT with a return of its own, because ASSERT can only be used in functions that return
    // void.
    EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
    if (!f) return {};
    std::vector<float> samples(static_cast<std::size_t>(frames * channels));
    // The product is taken first and then the remainder, so the phase jumps about and neighbouring
    // samples differ widely. The factor 0.9 keeps the peaks below full scale, so nothing is
    // clipped.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.9f * std::sin(0.013f * static_cast<float>(i * i % 5003));
    sf_writef_float(f, samples.data(), frames);
    // Must come before the file is read back: closing writes out what is still buffered and
    // completes the header.
    sf_close(f);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// libsndfile's reading as floats in [-1, 1), in 16-bit steps (its own reading as shorts takes
// float files unscaled).
std::vector<double> ReadWithSndfile(const fs::path& path) {
    // Left all zero, as libsndfile wants when opening a file that has its own header; sf_open then
    // fills in the frames and channels used below.
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    std::vector<double> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_double(f, samples.data(), info.frames);
    sf_close(f);
    // Brings the values to the scale of 16-bit samples, so 0.5 becomes 16384 and can be compared
    // directly with what WaveFile holds.
    for (double& v : samples) v *= 32768.0;
    return samples;
}

}  // namespace

TEST(WaveFile, ReadsEveryPcmAndFloatLayoutAsLibsndfileDoes) {
    const fs::path dir = WaveDir();
    struct Case {
        const char* name;
        int channels, frames, format;
    } cases[] = {
        {"u8", 1, 301, SF_FORMAT_WAV | SF_FORMAT_PCM_U8},
        {"s16", 1, 1000, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"s16-stereo", 2, 777, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"s24", 2, 500, SF_FORMAT_WAV | SF_FORMAT_PCM_24},
        {"s32", 1, 400, SF_FORMAT_WAV | SF_FORMAT_PCM_32},
        {"float", 2, 350, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
        // More than two channels (and past 16 bits) is written in the extensible form.
        {"s16-six", 6, 120, SF_FORMAT_WAVEX | SF_FORMAT_PCM_16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / (std::string(c.name) + ".wav");
        const std::string bytes = WriteWave(path, c.channels, c.frames, c.format);
        WaveFile header, whole;
        std::string error;
        // With true the reader gives the format and frame count but leaves samples empty; the
        // second read, with false, fetches them as well.
        ASSERT_TRUE(header.Read(bytes, true, error)) << error;
        EXPECT_EQ(header.channels, c.channels);
        EXPECT_EQ(header.sampleRate, 22050);
        EXPECT_EQ(header.frames, c.frames);
        EXPECT_TRUE(header.samples.empty());
        ASSERT_TRUE(whole.Read(bytes, false, error)) << error;
        const std::vector<double> expected = ReadWithSndfile(path);
        // The count is frames times channels, 1554 for the 777 stereo frames. ASSERT, because the
        // loop below indexes both lists by it.
        ASSERT_EQ(whole.samples.size(), expected.size());
        double worst = 0;  // wider samples are cut to 16 bits, not rounded
        for (std::size_t i = 0; i < expected.size(); ++i)
            worst = std::max(worst, std::abs(whole.samples[i] - expected[i]));
        // Cutting can lose almost a whole step: a 24-bit sample of 511 is 1.996 in 16-bit steps
        // and is stored as 1. A swapped byte or a wrong offset would miss by far more.
        EXPECT_LE(worst, 1.0);
    }
    fs::remove_all(dir);
}

TEST(WaveFile, RefusesWhatItCannotPlayWithTheReason) {
    const fs::path dir = WaveDir();
    const std::string good = WriteWave(dir / "good.wav", 1, 200, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const std::string adpcm =
        WriteWave(dir / "adpcm.wav", 1, 2000, SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM);
    // The new chunk name is as long as the old one, so every size in the file still fits and the
    // missing data chunk is the one thing wrong.
    std::string noData = good;
    noData.replace(noData.find("data"), 4, "junk");
    // The Ogg case is padded to 64 bytes, so it is refused for its signature and not for being
    // short. The cut case loses 11 bytes at the end while its header still promises them.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a RIFF WAVE file"},
        {"an Ogg file", "OggS" + std::string(60, '\0'), "not a RIFF WAVE file"},
        {"cut short", good.substr(0, good.size() - 11), "cut short"},
        {"no samples", noData, "no data chunk"},
        {"compressed", adpcm, "only integer PCM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveFile wave;
        std::string error;
        EXPECT_FALSE(wave.Read(c.bytes, false, error));
        // Looks for a part of the message, so the words around the reason can change without
        // breaking the test.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A refused file leaves no samples behind, not even the ones that were there before the
        // cut.
        EXPECT_TRUE(wave.samples.empty());
    }
    fs::remove_all(dir);
}

TEST(OggVorbisHeader, GivesTheLengthChannelsAndRateLibsndfileFinds) {
    const fs::path dir = WaveDir();
    struct Case {
        // An odd frame count such as 123457 cannot come from adding up whole Vorbis blocks, whose
        // sizes are powers of two, so the exact end of the stream has to be found.
        int channels, frames, rate;
    } cases[] = {{1, 4410, 44100}, {2, 123457, 22050}, {2, 100, 48000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.frames));
        const fs::path path = dir / "clip.ogg";
        const std::string bytes =
            WriteWave(path, c.channels, c.frames, SF_FORMAT_OGG | SF_FORMAT_VORBIS, c.rate);
        SF_INFO info{};
        // Opened just to have info filled in, then closed at once; no sound is decoded.
        sf_close(sf_open(path.c_str(), SFM_READ, &info));
        OggVorbisHeader header;
        std::string error;
        ASSERT_TRUE(header.Read(bytes, error)) << error;
        EXPECT_EQ(header.channels, info.channels);
        EXPECT_EQ(header.sampleRate, info.samplerate);
        // Held against what libsndfile reports for the encoded file, not against the number of
        // frames asked for above.
        EXPECT_EQ(header.frames, info.frames);
    }
    fs::remove_all(dir);
}

TEST(OggVorbisHeader, RefusesWhatIsNoVorbisStreamWithTheReason) {
    const fs::path dir = WaveDir();
    const std::string ogg =
        WriteWave(dir / "clip.ogg", 1, 20000, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100);
    const std::string wave = WriteWave(dir / "clip.wav", 1, 100, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    std::string otherCodec = ogg;
    // The first match lies in the identification header at the start of the stream. Both names
    // have six letters, so the page layout stays as it was.
    otherCodec.replace(otherCodec.find("vorbis"), 6, "theora");
    // Only the first page: the headers, no audio.
    const std::string headersOnly = ogg.substr(0, ogg.find("OggS", 4));
    // In the headersOnly case above, the search starts at 4 to step over the page mark at 0 and so
    // finds the second page. What is left still names the codec, so it gets past that check and
    // fails for want of samples.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a WAVE file", wave, "not an Ogg file"},
        {"empty", "", "not an Ogg file"},
        {"another codec", otherCodec, "not a Vorbis identification header"},
        {"no audio pages", headersOnly, "holds no samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OggVorbisHeader header;
        std::string error;
        EXPECT_FALSE(header.Read(c.bytes, error));
        // Each case must fail for its own reason, so a reader that refused everything with one
        // message would not pass.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    fs::remove_all(dir);
}
