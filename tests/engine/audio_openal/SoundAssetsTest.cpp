// The synthesised sounds of the build: every clip the game plays by name and the main theme
// exist, are audible, never touch full scale, start and end without a click, and the looping
// ones (the theme, the held drag and machine sounds) join their end to their start smoothly.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "support/ClipNames.h"

namespace {

namespace fs = std::filesystem;

// Held by the game on a looping source while a drag or a machine goes on.
const std::set<std::string> LOOPING = {"Pull", "DragHeavy", "Cleaner"};

struct Audio {
    int channels = 0;
    int rate = 0;
    std::vector<std::vector<float>> channel;  // de-interleaved
    double Seconds() const {
        return channel.empty() ? 0.0 : static_cast<double>(channel[0].size()) / rate;
    }
};

Audio Read(const fs::path& path) {
    Audio a;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) {
        ADD_FAILURE() << path << ": " << sf_strerror(nullptr);
        return a;
    }
    a.channels = info.channels;
    a.rate = info.samplerate;
    a.channel.resize(static_cast<std::size_t>(info.channels));
    std::vector<float> block(4096 * static_cast<std::size_t>(info.channels));
    sf_count_t got;
    while ((got = sf_readf_float(f, block.data(), 4096)) > 0) {
        for (sf_count_t i = 0; i < got; ++i) {
            for (int c = 0; c < info.channels; ++c) {
                a.channel[static_cast<std::size_t>(c)].push_back(
                    block[static_cast<std::size_t>(i * info.channels + c)]);
            }
        }
    }
    sf_close(f);
    return a;
}

double PeakDb(const std::vector<float>& x) {
    float peak = 0.0f;
    for (float v : x) peak = std::max(peak, std::abs(v));
    return 20.0 * std::log10(std::max(peak, 1e-9f));
}

// Longest run of samples at (16-bit) full scale: the mark of a clipped waveform.
int FullScaleRun(const std::vector<float>& x) {
    int run = 0, longest = 0;
    for (float v : x) {
        run = std::abs(v) >= 32766.0f / 32768.0f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The step from the last sample to the first, against the mean step around the seam: a
// click is a jump far larger than the signal's own movement there.
void ExpectSeamless(const std::vector<float>& x, const std::string& what) {
    ASSERT_GT(x.size(), 8192u);
    const std::size_t n = x.size();
    double sum = 0.0;
    int count = 0;
    for (std::size_t i = n - 4096; i + 1 < n; ++i, ++count) sum += std::abs(x[i + 1] - x[i]);
    for (std::size_t i = 0; i < 4096; ++i, ++count) sum += std::abs(x[i + 1] - x[i]);
    const double typical = sum / count;
    const double jump = std::abs(x.front() - x.back());
    EXPECT_LE(jump, 4.0 * typical + 1e-4)
        << what << ": loop seam jumps " << jump << " where the signal moves " << typical;
}

fs::path SoundsDir() {
    return fs::path(KEYHOLE_SOUNDS_DIR);
}

TEST(SoundAssets, EveryClipIsThereAudibleAndClean) {
    for (const char* name : keyhole_test::GAME_CLIP_NAMES) {
        SCOPED_TRACE(name);
        const fs::path path = SoundsDir() / "Sounds" / (std::string(name) + ".wav");
        ASSERT_TRUE(fs::exists(path)) << path;
        const Audio a = Read(path);
        ASSERT_EQ(a.channels, 1);
        EXPECT_EQ(a.rate, 44100);
        EXPECT_GT(a.Seconds(), 0.02);
        EXPECT_LT(a.Seconds(), 6.0);
        const std::vector<float>& x = a.channel[0];
        EXPECT_GT(PeakDb(x), -30.0) << "too quiet";
        EXPECT_LT(PeakDb(x), -0.5) << "no headroom";
        EXPECT_EQ(FullScaleRun(x), 0);
        if (LOOPING.contains(name)) {
            ExpectSeamless(x, name);
        } else {
            EXPECT_LT(std::abs(x.front()), 0.01f) << "starts with a click";
            EXPECT_LT(std::abs(x.back()), 0.01f) << "ends with a click";
        }
    }
}

TEST(SoundAssets, ThemeIsALongSeamlessLoop) {
    const Audio a = Read(SoundsDir() / "Music" / "MainTheme.ogg");
    ASSERT_EQ(a.channels, 2);
    EXPECT_EQ(a.rate, 44100);
    EXPECT_GE(a.Seconds(), 60.0);
    for (int c = 0; c < 2; ++c) {
        const std::vector<float>& x = a.channel[static_cast<std::size_t>(c)];
        EXPECT_GT(PeakDb(x), -30.0);
        EXPECT_LT(PeakDb(x), -0.5);
        EXPECT_EQ(FullScaleRun(x), 0);
        ExpectSeamless(x, "channel " + std::to_string(c));
    }
}

// ---- the synthesiser itself ----

class Synthesiser : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("keyhole_sfx_" + std::to_string(::getpid()));
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Runs the tool; returns its exit status and leaves its error output in _errors.
    int Run(const fs::path& recipe, const fs::path& out) {
        const fs::path log = _dir / "stderr.txt";
        const std::string command = "'" + std::string(KEYHOLE_SFX_TOOL) + "' '" + recipe.string() +
                                    "' '" + out.string() + "' 2> '" + log.string() + "'";
        const int status = std::system(command.c_str());
        _errors = Bytes(log);
        return status;
    }

    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    fs::path _dir;
    std::string _errors;
};

TEST_F(Synthesiser, RendersTheSameBytesEveryTime) {
    const fs::path recipe = fs::path(KEYHOLE_SOURCE_DIR) / "assets/audio/recipes/Applauds.json";
    ASSERT_EQ(Run(recipe, _dir / "a.wav"), 0) << _errors;
    ASSERT_EQ(Run(recipe, _dir / "b.wav"), 0) << _errors;
    EXPECT_EQ(Bytes(_dir / "a.wav"), Bytes(_dir / "b.wav"));
    EXPECT_EQ(Bytes(_dir / "a.wav"), Bytes(SoundsDir() / "Sounds" / "Applauds.wav"));
}

TEST_F(Synthesiser, RejectsFaultyRecipesNamingTheSpot) {
    struct Case {
        const char* recipe;
        const char* message;
    } cases[] = {
        {R"({"layers": [{"wave": "sine", "lenght": 1}]})", "/layers/0/lenght: unknown key"},
        {R"({"layers": [{"wave": "hum"}]})", "/layers/0/wave: expected one of"},
        {R"({"layers": [{"freq": -5}]})", "/layers/0/freq: must lie in"},
        {R"({"layers": [{"gain": 0}]})", "renders silence"},
        {R"({"loop": true, "layers": [{}]})", "/loop: a looping clip needs a length"},
        {R"({"layers": [ )", "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        const fs::path recipe = _dir / "Faulty.json";
        std::ofstream(recipe) << c.recipe;
        EXPECT_NE(Run(recipe, _dir / "Faulty.wav"), 0);
        EXPECT_NE(_errors.find(recipe.string()), std::string::npos) << _errors;
        EXPECT_NE(_errors.find(c.message), std::string::npos) << _errors;
        EXPECT_FALSE(fs::exists(_dir / "Faulty.wav"));
        EXPECT_FALSE(fs::exists(_dir / "Faulty.wav.part"));
    }
}

}  // namespace
