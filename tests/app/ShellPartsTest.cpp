// The small parts of the desktop shell: frame pacing, frame-time percentiles, the keyboard
// stand-in for the accelerometer, and where the assets are looked for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "app/AssetRoots.h"
#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "app/TiltEmulator.h"

namespace keyhole {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::KeyCode;

TEST(FramePacerTest, WaitsOutTheFrameAndStartsOverWhenLate) {
    FramePacer pacer(50);  // 20 ms frames
    const auto t0 = FramePacer::Clock::time_point{} + 1s;
    EXPECT_EQ(pacer.Next(t0), 0ms);           // the first frame starts the schedule
    EXPECT_EQ(pacer.Next(t0 + 5ms), 15ms);    // a quick frame waits for its end
    EXPECT_EQ(pacer.Next(t0 + 43ms), 0ms);    // 3 ms late: no wait, rhythm kept
    EXPECT_EQ(pacer.Next(t0 + 50ms), 10ms);   // ... so the next ends at 60 ms
    EXPECT_EQ(pacer.Next(t0 + 200ms), 0ms);   // far behind: no burst to catch up,
    EXPECT_EQ(pacer.Next(t0 + 205ms), 15ms);  // the schedule restarts from 200 ms
    pacer.SetRate(0);
    EXPECT_EQ(pacer.Next(t0 + 206ms), 0ms);  // no limit
}

TEST(FrameStatsTest, NearestRankPercentiles) {
    std::vector<double> samples;
    for (int i = 100; i >= 1; --i) samples.push_back(i);  // 1..100 ms, unsorted
    const Percentiles p = FrameStats::Of(samples);
    EXPECT_EQ(p.count, 100u);
    EXPECT_DOUBLE_EQ(p.p50, 50);
    EXPECT_DOUBLE_EQ(p.p90, 90);
    EXPECT_DOUBLE_EQ(p.p99, 99);
    EXPECT_DOUBLE_EQ(p.max, 100);
    EXPECT_DOUBLE_EQ(FrameStats::Of({7}).p50, 7);
    EXPECT_EQ(FrameStats::Of({}).count, 0u);
    FrameStats stats;
    stats.AddUpdate(1.5);
    stats.SetFirstFrame(120);
    stats.SetFirstFrame(300);  // only the first counts
    EXPECT_NE(stats.Report().find("first frame on screen 120.0 ms"), std::string::npos);
}

TEST(TiltEmulatorTest, ArrowsHoldTheTilt) {
    TiltEmulator tilt;
    EXPECT_FALSE(tilt.Update(1 / 60.0));
    tilt.Key(KeyCode::LeftArrow, true);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(tilt.Update(1 / 60.0)->x, -1);
    EXPECT_NE(tilt.overlayText().find("left"), std::string::npos);
    EXPECT_FLOAT_EQ(tilt.overlayAlpha(), 1);
    tilt.Key(KeyCode::RightArrow, true);  // both: neither side
    EXPECT_FALSE(tilt.Update(1 / 60.0));
    tilt.Key(KeyCode::LeftArrow, false);
    EXPECT_FLOAT_EQ(tilt.Update(1 / 60.0)->x, 1);
    tilt.Key(KeyCode::RightArrow, false);
    EXPECT_FALSE(tilt.Update(1 / 60.0));
    // The overlay lingers, then fades away.
    EXPECT_GT(tilt.overlayAlpha(), 0.9f);
    for (int i = 0; i < 120; ++i) tilt.Update(1 / 60.0);
    EXPECT_EQ(tilt.overlayAlpha(), 0);
    EXPECT_FALSE(TiltEmulator::Handles(KeyCode::Space));
}

TEST(TiltEmulatorTest, TheShakeKeySwingsTheDirectionFarEveryFrame) {
    TiltEmulator tilt;
    tilt.Key(TiltEmulator::SHAKE_KEY, true);
    tilt.Key(TiltEmulator::SHAKE_KEY, false);  // a short tap still shakes for a while
    auto angle = [](engine::Vec3 a) { return std::atan2(a.y, a.x) * 180 / std::numbers::pi; };
    std::optional<engine::Vec3> last = tilt.Update(1 / 60.0);
    ASSERT_TRUE(last);
    int frames = 1;
    while (auto a = tilt.Update(1 / 60.0)) {
        // What a shake detector sees: a large change of direction between frames.
        const double diff = std::fabs(angle(*a) - angle(*last));
        EXPECT_GT(diff, 40) << "frame " << frames;
        last = a;
        ++frames;
    }
    EXPECT_NEAR(frames, TiltEmulator::MIN_SHAKE_SECONDS * 60, 2);
    EXPECT_NE(tilt.overlayText().find("shak"), std::string::npos);
}

TEST(AssetRootsTest, SearchOrder) {
    const fs::path base =
        fs::temp_directory_path() / ("keyhole-roots-" + std::to_string(::getpid()));
    const fs::path prefix = base / "usr";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "keyhole" / "Sounds");
    fs::create_directories(base / "src" / "assets");
    fs::create_directories(base / "build" / "sounds");
    AssetSearch search;
    search.executable = prefix / "bin" / "keyhole";
    search.sourceAssets = base / "src" / "assets";
    search.buildSounds = base / "build" / "sounds";
    std::string error;

    // Installed: share/keyhole holds the sounds itself.
    auto found = FindAssetRoots(search, error);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(found->assets, prefix / "share" / "keyhole");
    EXPECT_FALSE(found->sounds);

    // Next to the program wins over the prefix.
    fs::create_directories(prefix / "bin" / "assets");
    found = FindAssetRoots(search, error);
    EXPECT_EQ(found->assets, prefix / "bin" / "assets");
    EXPECT_EQ(found->sounds, search.buildSounds);  // it has no Sounds/ of its own

    // A build folder: the source tree and the built sounds.
    search.executable = base / "build" / "app" / "keyhole";
    found = FindAssetRoots(search, error);
    EXPECT_EQ(found->assets, base / "src" / "assets");
    EXPECT_EQ(found->origin, "the source tree");
    EXPECT_EQ(found->sounds, search.buildSounds);

    // The environment wins over everything.
    search.environment = base / "elsewhere";
    found = FindAssetRoots(search, error);
    EXPECT_EQ(found->assets, base / "elsewhere");

    // Nothing anywhere: the places tried are named.
    search = {};
    search.executable = base / "nowhere" / "keyhole";
    EXPECT_FALSE(FindAssetRoots(search, error));
    EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
    EXPECT_NE(error.find(ASSETS_ENV), std::string::npos) << error;
    fs::remove_all(base);
}

}  // namespace
}  // namespace keyhole
