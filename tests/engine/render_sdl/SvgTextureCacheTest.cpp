#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/sdl/PictureWorkers.h"
#include "engine/render/sdl/SvgRasterizer.h"
#include "engine/render/sdl/SvgTextureCache.h"

namespace engine::test {
namespace {

using SvgTextureCacheTest = RenderTest;

TEST(SvgTextureCacheSizes, RoundUpToBucketsAndKeepTheAspect) {
    const struct {
        float pixels;
        int bucket;
    } buckets[] = {{0, 16},    {1, 16},    {16, 16},   {16.5f, 24},  {24, 24},    {25, 32},
                   {100, 128}, {129, 192}, {192, 192}, {5000, 6144}, {1e9f, 8192}};
    for (const auto& b : buckets)
        EXPECT_EQ(SvgTextureCache::Bucket(b.pixels), b.bucket) << b.pixels;

    EXPECT_EQ(SvgTextureCache::RasterSize({200, 100}, 110, 55, 4096), (PixelSize{128, 64}));
    // Shown stretched: the axis that needs more pixels decides.
    EXPECT_EQ(SvgTextureCache::RasterSize({200, 100}, 50, 150, 4096), (PixelSize{384, 192}));
    EXPECT_EQ(SvgTextureCache::RasterSize({200, 100}, 5000, 2500, 1024), (PixelSize{1024, 512}));
}

TEST_F(SvgTextureCacheTest, ReadsIntrinsicSizesInPixels) {
    const struct {
        const char* name;
        std::string svg;
        SizeF size;
    } cases[] = {
        {"width and height",
         "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'/>",
         {200, 100}},
        {"viewBox only", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 50 80'/>", {50, 80}},
        {"millimetres",
         "<svg xmlns='http://www.w3.org/2000/svg' width='10mm' height='20mm'/>",
         {37.795f, 75.591f}},
    };
    for (const auto& c : cases) {
        const std::optional<SizeF> size = SvgRasterizer::IntrinsicSize(WriteFile("a.svg", c.svg));
        ASSERT_TRUE(size) << c.name;
        EXPECT_NEAR(size->width, c.size.width, 0.01f) << c.name;
        EXPECT_NEAR(size->height, c.size.height, 0.01f) << c.name;
    }
    std::string error;
    EXPECT_FALSE(SvgRasterizer::IntrinsicSize(
        WriteFile("b.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>"), &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SvgTextureCacheTest, RasterisesOncePerBucketAndEvictsWhatIsNotDrawn) {
    const std::string path =
        WriteSvg("wide.svg", 200, 100, "<rect width='200' height='100' fill='#336699'/>");
    SvgTextureCacheOptions options;
    options.maxIdleFrames = 2;
    SvgTextureCache cache(*device, options);

    const Texture* small = &cache.Get(path, 100, 50);
    EXPECT_EQ(&cache.Get(path, 120, 60), small);  // same bucket
    EXPECT_EQ(small->Width(), 128);
    EXPECT_EQ(small->Height(), 64);
    EXPECT_FLOAT_EQ(small->ReferenceWidth(), 200);
    const Texture* large = &cache.Get(path, 300, 150);
    EXPECT_NE(large, small);
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(cache.Bytes(), small->Bytes() + large->Bytes());

    // Only the large size stays on screen; the small one goes once idle long enough.
    for (int frame = 0; frame < 4; ++frame) {
        cache.Get(path, 300, 150);
        device->Present();
        cache.Trim();
    }
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_TRUE(cache.Contains(path, 300, 150));
    EXPECT_FALSE(cache.Contains(path, 100, 50));

    cache.Release(path);
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST_F(SvgTextureCacheTest, ByteBudgetDropsTheLeastRecentlyDrawnButNothingOnScreen) {
    const std::string a = WriteSvg("a.svg", 100, 100, "<rect width='100' height='100'/>");
    const std::string b = WriteSvg("b.svg", 100, 100, "<rect width='100' height='100'/>");
    const std::string c = WriteSvg("c.svg", 100, 100, "<rect width='100' height='100'/>");
    SvgTextureCacheOptions options;
    options.maxBytes = 2 * 128 * 128 * 4;  // two 128 px textures
    SvgTextureCache cache(*device, options);
    cache.Get(a, 100, 100);
    device->Present();
    cache.Get(b, 100, 100);
    device->Present();
    cache.Get(a, 100, 100);  // a is drawn again, so b is now the oldest
    device->Present();
    cache.Get(c, 100, 100);
    EXPECT_TRUE(cache.Contains(a, 100, 100));
    EXPECT_FALSE(cache.Contains(b, 100, 100));
    EXPECT_TRUE(cache.Contains(c, 100, 100));

    // Everything in one frame: over budget, yet nothing being drawn may vanish.
    cache.Get(a, 100, 100);
    cache.Get(b, 100, 100);
    EXPECT_EQ(cache.Count(), 3u);
}

TEST_F(SvgTextureCacheTest, WorkersRasteriseAndTheRenderThreadUploads) {
    const std::string path =
        WriteSvg("ring.svg", 100, 100,
                 "<rect width='30' height='30' fill='#00ff00' fill-opacity='0.5'/>"
                 "<circle cx='50' cy='50' r='20' fill='#ff8000'/>");
    const float sizes[] = {20, 40, 60, 90, 130, 190, 250, 400};
    std::vector<PixelBuffer> buffers(std::size(sizes));
    std::vector<std::thread> workers;
    const int maxTexture = device->MaxTextureSize();
    for (std::size_t i = 0; i < std::size(sizes); ++i)
        workers.emplace_back([&, i] {
            buffers[i] = SvgTextureCache::RasterizeForScreen(path, sizes[i], sizes[i], maxTexture);
        });
    for (std::thread& worker : workers) worker.join();

    SvgTextureCache cache(*device);
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const PixelBuffer& buffer = buffers[i];
        ASSERT_FALSE(buffer.placeholder);
        EXPECT_EQ(buffer.width, SvgTextureCache::Bucket(sizes[i]));
        EXPECT_EQ(buffer.At(buffer.width / 2, buffer.height / 2), 0xFFFF8000u);
        // Premultiplied: half-transparent green keeps only half its strength.
        const std::uint32_t half = buffer.At(buffer.width / 8, buffer.height / 8);
        EXPECT_NEAR(static_cast<int>(half >> 24), 128, 1);
        EXPECT_NEAR(static_cast<int>((half >> 8) & 0xFF), 128, 1);
        EXPECT_EQ(buffer.At(buffer.width - 1, buffer.height - 1), 0u);
        cache.Insert(path, buffer);
        EXPECT_TRUE(cache.Contains(path, sizes[i], sizes[i]));
    }
    const std::size_t count = cache.Count();
    const Texture& texture = cache.Get(path, 250, 250);
    EXPECT_EQ(cache.Count(), count);  // found what the worker made
    device->BeginFrame(RenderColor(0, 0, 0));
    device->DrawQuad(texture, Affine2D::Scaling(256, 256));
    EXPECT_TRUE(ColorNear(device->ReadPixels().At(128, 128), {255, 128, 0}, 3));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

using SvgTextureCacheAsyncTest = RenderTest;

std::shared_ptr<int> Owner() {
    return std::make_shared<int>(0);
}

TEST_F(SvgTextureCacheAsyncTest, DrawingSkipsPreparedPicturesAndLetsOtherSizesStandIn) {
    const std::string path =
        WriteSvg("disc.svg", 100, 100, "<rect width='100' height='100' fill='#ff8000'/>");
    SvgTextureCacheOptions options;
    options.workers = 1;
    SvgTextureCache cache(*device, options);
    const auto owner = Owner();
    std::vector<std::shared_ptr<PictureJob>> mustWait;

    // Prepared behind a cover: a frame drawing it meanwhile skips it rather than wait.
    const std::shared_ptr<PictureJob> job = cache.Request(path, {100, 100}, 100, 100, owner, true);
    ASSERT_NE(job, nullptr);
    if (!cache.Find(path, {100, 100}, 100, 100, owner, mustWait)) {
        EXPECT_TRUE(mustWait.empty());
    }
    cache.FinishAll();
    EXPECT_TRUE(SvgTextureCache::Uploaded(*job));
    const Texture* small = cache.Find(path, {100, 100}, 100, 100, owner, mustWait);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->Width(), 128);
    EXPECT_EQ(cache.Request(path, {100, 100}, 100, 100, owner, true), nullptr);  // there already

    // Grown past its bucket: the old size stands in until the new one is made.
    EXPECT_EQ(cache.Find(path, {100, 100}, 300, 300, owner, mustWait), small);
    EXPECT_TRUE(mustWait.empty());
    cache.FinishAll();
    const Texture* large = cache.Find(path, {100, 100}, 300, 300, owner, mustWait);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->Width(), 384);

    // Nobody asked for it and no other size: the frame must wait for it.
    const std::string other =
        WriteSvg("other.svg", 100, 100, "<rect width='100' height='100' fill='#0040ff'/>");
    EXPECT_EQ(cache.Find(other, {100, 100}, 100, 100, owner, mustWait), nullptr);
    ASSERT_EQ(mustWait.size(), 1u);
    cache.Wait(mustWait);
    const Texture* made = cache.Find(other, {100, 100}, 100, 100, owner, mustWait);
    ASSERT_NE(made, nullptr);
    device->BeginFrame(RenderColor(0, 0, 0));
    device->DrawQuad(*made, Affine2D::Scaling(256, 256));
    EXPECT_TRUE(ColorNear(device->ReadPixels().At(128, 128), {0, 64, 255}, 3));
    EXPECT_EQ(cache.counters().waits, 1u);
}

TEST_F(SvgTextureCacheAsyncTest, UploadsAreSpreadOverFramesWithinTheirBudget) {
    SvgTextureCacheOptions options;
    options.workers = 2;
    options.uploadBytesPerFrame = 1;  // one picture a frame
    SvgTextureCache cache(*device, options);
    const auto owner = Owner();
    std::vector<std::shared_ptr<PictureJob>> jobs;
    for (int i = 0; i < 3; ++i)
        jobs.push_back(cache.Request(
            WriteSvg("p" + std::to_string(i) + ".svg", 64, 64, "<rect width='64' height='64'/>"),
            {64, 64}, 64, 64, owner, true));
    std::uint64_t before = 0;
    for (int frame = 0; frame < 10000 && cache.counters().uploaded < 3; ++frame) {
        cache.Pump();
        EXPECT_LE(cache.counters().uploaded, before + 1);
        before = cache.counters().uploaded;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(cache.counters().uploaded, 3u);
    for (const auto& job : jobs) EXPECT_TRUE(SvgTextureCache::Uploaded(*job));
}

TEST_F(SvgTextureCacheAsyncTest, OverBudgetOnlyPicturesNoLiveSpriteHoldsGo) {
    SvgTextureCacheOptions options;
    options.maxBytes = 2 * 128 * 128 * 4;  // two 128 px textures
    SvgTextureCache cache(*device, options);
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i)
        paths.push_back(WriteSvg("s" + std::to_string(i) + ".svg", 100, 100,
                                 "<rect width='100' height='100'/>"));
    auto live = Owner();
    auto gone = Owner();
    auto show = [&](const std::string& path, const std::shared_ptr<int>& owner) {
        std::vector<std::shared_ptr<PictureJob>> mustWait;
        if (!cache.Find(path, {100, 100}, 100, 100, owner, mustWait)) cache.Wait(mustWait);
        device->Present();
    };
    show(paths[0], gone);
    show(paths[1], live);
    gone.reset();  // the room that showed picture 0 is gone
    show(paths[2], live);
    EXPECT_EQ(cache.Request(paths[1], {100, 100}, 100, 100, live, false), nullptr);
    EXPECT_EQ(cache.Request(paths[2], {100, 100}, 100, 100, live, false), nullptr);
    EXPECT_NE(cache.Request(paths[0], {100, 100}, 100, 100, live, false), nullptr);  // it went

    // Everything left is in use: over budget, yet nothing goes, and it is said once.
    LogCapture log;
    cache.FinishAll();
    show(paths[3], live);
    EXPECT_EQ(cache.Request(paths[3], {100, 100}, 100, 100, live, false), nullptr);
    EXPECT_EQ(cache.Request(paths[1], {100, 100}, 100, 100, live, false), nullptr);
    EXPECT_GT(cache.Bytes(), options.maxBytes);
    EXPECT_TRUE(log.Contains("over the budget"));
}

// Pictures shown for owners (sprites) over a few frames, and what the cache still holds.
struct BudgetFixture {
    RenderDevice& device;
    SvgTextureCache& cache;

    bool Has(const std::string& path) const { return cache.Contains(path, {100, 100}, 100, 100); }
    // One frame drawing `path` for `owner`, waiting for it if it is not made.
    void Show(const std::string& path, const std::shared_ptr<int>& owner) {
        std::vector<std::shared_ptr<PictureJob>> mustWait;
        if (!cache.Find(path, {100, 100}, 100, 100, owner, mustWait)) cache.Wait(mustWait);
        device.Present();
    }
};

TEST_F(SvgTextureCacheAsyncTest, OverBudgetPicturesOnlyHiddenObjectsHoldGoAfterTheUnheldOnes) {
    SvgTextureCacheOptions options;
    options.maxBytes = 3 * 128 * 128 * 4;  // three 128 px textures
    options.workers = 1;
    SvgTextureCache cache(*device, options);
    BudgetFixture f{*device, cache};
    std::unordered_set<const void*> shown;  // owners the scene shows now
    cache.SetShownOwners(
        [&shown](std::unordered_set<const void*>& out) { out.insert(shown.begin(), shown.end()); });
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i)
        paths.push_back(WriteSvg("m" + std::to_string(i) + ".svg", 100, 100,
                                 "<rect width='100' height='100' fill='#20a040'/>"));
    auto menuOld = Owner(), menuNew = Owner(), room = Owner(), left = Owner();
    shown = {menuOld.get(), menuNew.get(), left.get()};
    f.Show(paths[0], menuOld);  // the menu's pictures, the older one first
    f.Show(paths[1], menuNew);
    f.Show(paths[2], left);  // the room being left
    // The menu hides and the room it held is gone; another room comes in.
    shown = {room.get()};
    left.reset();

    const struct {
        const char* what;
        int shownPath;
        std::vector<bool> kept;  // pictures 0..3
    } steps[] = {
        // The picture no sprite holds goes before those the hidden menu holds, though newer.
        {"the room's first picture", 3, {true, true, false, true}},
        // Then the menu's, the one drawn longest ago first; the room's stay.
        {"the room's second picture", 4, {false, true, false, true}},
        {"the room's third picture", 5, {false, false, false, true}},
    };
    for (const auto& step : steps) {
        f.Show(paths[step.shownPath], room);
        for (std::size_t i = 0; i < step.kept.size(); ++i)
            EXPECT_EQ(f.Has(paths[i]), step.kept[i]) << step.what << ": picture " << i;
        EXPECT_LE(cache.Bytes(), options.maxBytes) << step.what;
    }

    // Back to the menu: prepared behind the cover, a frame drawing it meanwhile skips it rather
    // than wait, and once made it is there. Not prepared, a frame waits for it: never a gap.
    shown = {menuOld.get(), menuNew.get()};
    room.reset();
    const std::shared_ptr<PictureJob> back =
        cache.Request(paths[0], {100, 100}, 100, 100, menuOld, true);
    ASSERT_NE(back, nullptr);
    std::vector<std::shared_ptr<PictureJob>> mustWait;
    EXPECT_EQ(cache.Find(paths[0], {100, 100}, 100, 100, menuOld, mustWait), nullptr);
    EXPECT_TRUE(mustWait.empty());
    cache.FinishAll();
    EXPECT_TRUE(SvgTextureCache::Uploaded(*back));
    EXPECT_NE(cache.Find(paths[0], {100, 100}, 100, 100, menuOld, mustWait), nullptr);
    EXPECT_EQ(cache.Find(paths[1], {100, 100}, 100, 100, menuNew, mustWait), nullptr);
    ASSERT_EQ(mustWait.size(), 1u);
    cache.Wait(mustWait);
    EXPECT_NE(cache.Find(paths[1], {100, 100}, 100, 100, menuNew, mustWait), nullptr);
    EXPECT_LE(cache.Bytes(), options.maxBytes);
}

TEST_F(SvgTextureCacheAsyncTest, TrimDropsPicturesOfGoneSpritesAtOnceAndMakesRoomUnasked) {
    SvgTextureCacheOptions options;
    options.maxBytes = 2 * 128 * 128 * 4;  // two 128 px textures
    options.maxIdleFrames = 1000;
    SvgTextureCache cache(*device, options);
    BudgetFixture f{*device, cache};
    std::vector<std::string> paths;
    for (const char* name : {"menu", "room", "loose", "next", "next2"})
        paths.push_back(
            WriteSvg(std::string(name) + ".svg", 100, 100, "<rect width='100' height='100'/>"));
    auto menu = Owner(), room = Owner();
    f.Show(paths[0], menu);
    f.Show(paths[1], room);
    // The room is left: its picture goes at the next trim, not maxIdleFrames later. One made
    // with no sprite (Get) waits for its idle frames.
    room.reset();
    cache.Get(paths[2], 100, 100);
    device->Present();
    cache.Trim();
    EXPECT_TRUE(f.Has(paths[0]));
    EXPECT_FALSE(f.Has(paths[1]));
    EXPECT_TRUE(f.Has(paths[2]));

    // The next room's pictures: the loose one makes room; then all held, over the budget.
    auto next = Owner();
    f.Show(paths[3], next);
    EXPECT_FALSE(f.Has(paths[2]));
    f.Show(paths[4], next);
    ASSERT_GT(cache.Bytes(), options.maxBytes);
    ASSERT_TRUE(f.Has(paths[0]));
    // Told that only the room is shown, the budget lets the hidden menu's picture go within
    // a second of frames, though nothing new arrives.
    std::unordered_set<const void*> shown = {next.get()};
    cache.SetShownOwners(
        [&shown](std::unordered_set<const void*>& out) { out.insert(shown.begin(), shown.end()); });
    for (int frame = 0; frame < 90 && cache.Bytes() > options.maxBytes; ++frame) {
        cache.Trim();
        device->Present();
    }
    EXPECT_LE(cache.Bytes(), options.maxBytes);
    EXPECT_FALSE(f.Has(paths[0]));
    EXPECT_TRUE(f.Has(paths[3]));
    EXPECT_TRUE(f.Has(paths[4]));
}

// Pictures started before the device opened: the frame asking for one takes the job that made it
// instead of making it again, and one made at a size nothing asks for is told, not lost quietly.
TEST_F(SvgTextureCacheAsyncTest, AFrameTakesWhatWasMadeAheadAndWhatItDidNotAskForIsTold) {
    const std::string path =
        WriteSvg("backdrop.svg", 100, 100, "<rect width='100' height='100' fill='#ff8000'/>");
    EXPECT_EQ(SvgTextureCache::AheadJob(WriteFile("broken.svg", "<svg"), 100, 100), nullptr);

    SvgTextureCacheOptions options;
    options.startedWorkers = std::make_shared<PictureWorkers>(1, nullptr);
    const std::shared_ptr<PictureJob> asked = SvgTextureCache::AheadJob(path, 100, 100);
    const std::shared_ptr<PictureJob> unasked = SvgTextureCache::AheadJob(path, 300, 300);
    ASSERT_NE(asked, nullptr);
    ASSERT_NE(unasked, nullptr);
    EXPECT_EQ(asked->width, 128);
    for (const auto& job : {asked, unasked}) {
        options.startedWorkers->Post(job, true);
        options.madeAhead.push_back(job);
    }
    SvgTextureCache cache(*device, options);
    EXPECT_EQ(cache.counters().madeAhead, 2u);
    EXPECT_EQ(cache.AheadNotAsked(), (std::vector<std::string>{asked->key, unasked->key}));

    const auto owner = Owner();
    std::vector<std::shared_ptr<PictureJob>> mustWait;
    const Texture* texture = cache.Find(path, {100, 100}, 100, 100, owner, mustWait);
    if (!texture) {
        ASSERT_EQ(mustWait.size(), 1u);
        EXPECT_EQ(mustWait[0], asked);  // the job made ahead, not a second one
        cache.Wait(mustWait);
        texture = cache.Find(path, {100, 100}, 100, 100, owner, mustWait);
    }
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 128);
    device->BeginFrame(RenderColor(0, 0, 0));
    device->DrawQuad(*texture, Affine2D::Scaling(256, 256));
    EXPECT_TRUE(ColorNear(device->ReadPixels().At(128, 128), {255, 128, 0}, 3));

    EXPECT_EQ(cache.counters().madeAheadUsed, 1u);
    EXPECT_EQ(cache.AheadNotAsked(), std::vector<std::string>{unasked->key});
    cache.FinishAll();
    EXPECT_EQ(cache.counters().rasterised, 2u);  // the two made ahead and nothing more
}

}  // namespace
}  // namespace engine::test
