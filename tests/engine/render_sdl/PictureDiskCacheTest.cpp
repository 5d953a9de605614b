/*
 * Checks the cache that keeps rasterised pictures on disk between uses. Making a picture first
 * looks for an entry under a key built from the SVG's text and the pixel size; if none is usable,
 * the picture is rasterised and stored. The tests tell the two paths apart by the job's fromDisk
 * flag and confirm the result by pixel colour. They also cover damaged entries, the size budget
 * and a folder that cannot be written.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "RenderTestSupport.h"
#include "engine/render/sdl/PictureDiskCache.h"
#include "engine/render/sdl/PictureWorkers.h"
#include "engine/render/sdl/SvgTextureCache.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using PictureDiskCacheTest = RenderTest;

const std::string ORANGE = "<rect width='64' height='64' fill='#ff8000'/>";
const std::string BLUE = "<rect width='64' height='64' fill='#0040ff'/>";

// Makes the picture the way the texture cache's workers do.
PixelBuffer Make(const std::string& path, int size, PictureDiskCache& disk, bool* fromDisk) {
    PictureJob job;
    job.path = path;
    job.width = job.height = size;
    // Runs the job directly on the test's own thread, so the result is ready on the next line.
    PictureWorkers::Run(job, &disk);
    if (fromDisk) *fromDisk = job.fromDisk;
    return std::move(job.result);
}

// Binary mode on both sides keeps the bytes exact, since a translated line ending would damage an
// entry by itself.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(PictureDiskCacheTest, ASecondMakeReadsTheDiskAndAnEditedPictureIsMadeAgain) {
    PictureDiskCache disk(dir / "cache");
    const std::string path = WriteSvg("a.svg", 64, 64, ORANGE);
    // Starts at the opposite of the expected value, so the check also fails if the flag is never
    // set.
    bool fromDisk = true;
    const PixelBuffer first = Make(path, 32, disk, &fromDisk);
    EXPECT_FALSE(fromDisk);
    const PixelBuffer again = Make(path, 32, disk, &fromDisk);
    EXPECT_TRUE(fromDisk);
    EXPECT_EQ(again.pixels, first.pixels);
    // The reference width is that of the SVG, not the 32 pixels asked for, and must survive
    // storage on disk.
    EXPECT_FLOAT_EQ(again.referenceWidth, 64);
    // Pixels read as alpha, red, green, blue from the high byte down, so opaque #ff8000 is
    // 0xFFFF8000.
    EXPECT_EQ(again.At(16, 16), 0xFFFF8000u);

    // Another size and another content are other entries; the old pixels are never shown.
    Make(path, 48, disk, &fromDisk);
    EXPECT_FALSE(fromDisk);
    // The path stays the same and only the text changes, which is enough to give a new key.
    WriteSvg("a.svg", 64, 64, BLUE);
    const PixelBuffer edited = Make(path, 32, disk, &fromDisk);
    EXPECT_FALSE(fromDisk);
    EXPECT_EQ(edited.At(16, 16), 0xFF0040FFu);
    EXPECT_NE(PictureDiskCache::KeyOf("<svg/>", 32, 32), PictureDiskCache::KeyOf("<svg/>", 32, 33));
}

TEST_F(PictureDiskCacheTest, ABrokenEntryIsLoggedRemovedAndMadeAgainNeverShown) {
    const std::string path = WriteSvg("a.svg", 64, 64, ORANGE);
    const std::string other = WriteSvg("b.svg", 64, 64, BLUE);
    // Must be built from the same text and size that Make uses below, or FileOf would name a
    // different entry.
    const PictureKey key = PictureDiskCache::KeyOf(ReadAll(path), 32, 32);
    const PictureKey otherKey = PictureDiskCache::KeyOf(ReadAll(other), 32, 32);
    const struct {
        const char* name;
        std::function<std::string(std::string entry, const std::string& otherEntry)> spoil;
    } cases[] = {
        {"empty", [](std::string, const std::string&) { return std::string(); }},
        {"truncated", [](std::string e, const std::string&) { return e.substr(0, e.size() / 2); }},
        {"header only", [](std::string e, const std::string&) { return e.substr(0, 64); }},
        {"padded", [](std::string e, const std::string&) { return e + "xx"; }},
        {"a pixel changed",
         [](std::string e, const std::string&) {
             // XOR with a nonzero value is sure to change the byte. The length stays the same and
             // the byte lies in the pixels behind the header, so only a check of the contents can
             // notice.
             e[e.size() - 7] = static_cast<char>(e[e.size() - 7] ^ 0x5A);
             return e;
         }},
        {"another picture's entry", [](std::string, const std::string& o) { return o; }},
        {"another format version",
         [](std::string e, const std::string&) {
             e[4] = static_cast<char>(e[4] + 1);
             return e;
         }},
        {"not an entry at all",
         [](std::string e, const std::string&) { return std::string(e.size(), 'k'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps entries rebuilt by one case out of the next.
        const fs::path folder = dir / (std::string("cache-") + c.name);
        PictureDiskCache disk(folder);
        Make(path, 32, disk, nullptr);
        // Supplies the intact entry that the swapped case copies over the first one.
        Make(other, 32, disk, nullptr);
        const fs::path file = disk.FileOf(key);
        ASSERT_TRUE(fs::exists(file));
        WriteAll(file, c.spoil(ReadAll(file), ReadAll(disk.FileOf(otherKey))));

        LogCapture log;
        // Loaded directly before Make runs again, so the removal can be seen before the rebuild
        // puts the file back.
        EXPECT_FALSE(disk.Load(key, 32, 32).has_value());
        EXPECT_TRUE(log.Contains(file.string()));
        EXPECT_FALSE(fs::exists(file));

        bool fromDisk = true;
        const PixelBuffer made = Make(path, 32, disk, &fromDisk);
        EXPECT_FALSE(fromDisk);
        EXPECT_FALSE(made.placeholder);
        EXPECT_EQ(made.At(16, 16), 0xFFFF8000u);  // orange, not the other picture's blue
        EXPECT_TRUE(fs::exists(file));            // rebuilt
        EXPECT_TRUE(disk.Load(key, 32, 32).has_value());
    }
}

TEST_F(PictureDiskCacheTest, StaysWithinItsBudgetDroppingWhatWasUsedLongestAgo) {
    // Each 32 x 32 entry takes 4 KiB and its 64-byte header: room for ten.
    const std::uintmax_t entry = 32 * 32 * 4 + 64;
    PictureDiskCache disk(dir / "cache", 10 * entry + 100);
    std::vector<std::string> paths;
    for (int i = 0; i < 16; ++i)
        paths.push_back(WriteSvg("p" + std::to_string(i) + ".svg", 64, 64,
                                 "<circle cx='32' cy='32' r='" + std::to_string(10 + i) + "'/>"));
    // The radii differ, so each picture has its own key and p0 is the one used longest ago.
    for (const std::string& p : paths) Make(p, 32, disk, nullptr);
    EXPECT_LE(disk.Bytes(), 10 * entry + 100);
    bool fromDisk = false;
    Make(paths.back(), 32, disk, &fromDisk);
    EXPECT_TRUE(fromDisk);  // the newest stayed
    Make(paths.front(), 32, disk, &fromDisk);
    EXPECT_FALSE(fromDisk);  // the oldest went

    // One entry over an eighth of the budget would push out too much: drawn, not kept.
    Make(paths[3], 64, disk, &fromDisk);
    // At 64 x 64 an entry takes 16448 bytes, against 41700 / 8 = 5212, so the second make has to
    // rasterise again.
    Make(paths[3], 64, disk, &fromDisk);
    EXPECT_FALSE(fromDisk);
}

TEST_F(PictureDiskCacheTest, AnUnwritableFolderOnlyCostsTheRasterising) {
    // A plain file in place of the parent folder makes creating the cache folder fail whatever the
    // user's permissions are.
    WriteFile("blocker", "a file where the folder should be");
    PictureDiskCache disk(dir / "blocker" / "cache");
    const std::string path = WriteSvg("a.svg", 64, 64, ORANGE);
    LogCapture log;
    bool fromDisk = true;
    const PixelBuffer made = Make(path, 32, disk, &fromDisk);
    EXPECT_FALSE(fromDisk);
    EXPECT_EQ(made.At(16, 16), 0xFFFF8000u);
    EXPECT_TRUE(log.Contains("cannot write"));
}

}  // namespace
}  // namespace engine::test
