// Sprite sizes and settings read from SVG root elements, broken files, the drawn rectangle of a
// sprite renderer and the pixels the game edits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/render/SpritePixelReader.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {
// The default tolerance is in world units; the rotated rectangle passes a looser one to absorb
// rounding from the trigonometry.
void ExpectRect(const Rect& r, Rect e, float eps = 1e-4f) {
    EXPECT_NEAR(r.x, e.x, eps);
    EXPECT_NEAR(r.y, e.y, eps);
    EXPECT_NEAR(r.width, e.width, eps);
    EXPECT_NEAR(r.height, e.height, eps);
}

// Lies in the build folder and is kept between runs. Creating a folder that exists is not an
// error, and the tests overwrite their own files, but a file that must be missing needs a name
// that no test writes.
std::filesystem::path TempDir() {
    auto dir = std::filesystem::path(KEYHOLE_BINARY_DIR) / "test_render_tmp";
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

TEST(SpriteSvg, SizeAndSettingsFromTheRootElement) {
    struct Case {
        const char* svg;
        Vec2 pixels;
        Vec2 pivot;
        // Four data-slice values arrive in reverse, "1 2 3 4" as {4, 3, 2, 1}. Two values repeat
        // first, so "10 20" is read as 10 20 10 20 and gives {20, 10, 20, 10}. One value fills all
        // four.
        SpriteBorder border;
    };
    const Vec2 centre{0.5f, 0.5f};
    // A missing or percentage length is derived from the viewBox ratio: 300 x 150 with width 600
    // gives height 300, and with height 40 gives width 80. Units convert at 96 pixels to the inch,
    // so 72pt is 96 and 10mm is 10 / 25.4 x 96 = 37.795. The prolog row hides a '>' inside a
    // quoted entity, which must not end the DOCTYPE early. The last row needs the character
    // reference decoded to read its width as 40.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="50"></svg>)",
         {200, 50},
         centre,
         {}},
        {"\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>\n<!-- door -->\n"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"x.dtd\" [ <!ENTITY a \"<b>\"> ]>\n"
         "<svg\n  width = '120px'\theight=\"80.5px\"/>",
         {120, 80.5f},
         centre,
         {}},
        {R"(<svg viewBox="0 0 300 150"/>)", {300, 150}, centre, {}},
        {R"(<svg viewBox="10,10,300,150" width="600"/>)", {600, 300}, centre, {}},
        {R"(<svg viewBox="0 0 300 150" width="100%" height="40"/>)", {80, 40}, centre, {}},
        {R"(<svg width="1in" height="72pt"/>)", {96, 96}, centre, {}},
        {R"(<svg:svg xmlns:svg="http://www.w3.org/2000/svg" width="10mm" height="2.54cm"/>)",
         {37.795f, 96},
         centre,
         {}},
        {R"(<svg width="100" height="400" data-pivot="0.5 0"/>)", {100, 400}, {0.5f, 0}, {}},
        {R"(<svg width="100" height="100" data-slice="10"/>)",
         {100, 100},
         centre,
         {10, 10, 10, 10}},
        {R"(<svg width="100" height="100" data-slice="10 20"/>)",
         {100, 100},
         centre,
         {20, 10, 20, 10}},
        {R"(<svg width="100" height="100" data-slice="1 2 3 4"/>)",
         {100, 100},
         centre,
         {4, 3, 2, 1}},
        {R"(<svg data-pivot="0 1" width="&#52;0" height="40"/>)", {40, 40}, {0, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.svg);
        std::string error;
        auto s =
            ParseSprite(c.svg, "/art/sprites/common/Door.svg", "sprites/common/Door.svg", error);
        // Asserted because the lines below dereference it. A failure here ends the whole test, so
        // later cases do not run.
        ASSERT_NE(s, nullptr) << error;
        EXPECT_NEAR(s->pixelSize().x, c.pixels.x, 1e-2f);
        EXPECT_NEAR(s->pixelSize().y, c.pixels.y, 1e-2f);
        // One world unit is 100 pixels, so a width of 120 becomes 1.2.
        EXPECT_NEAR(s->size().x, c.pixels.x / 100, 1e-4f);
        EXPECT_EQ(s->pivot(), c.pivot);
        EXPECT_EQ(s->border(), c.border);
        // The name is the file name without folders and extension.
        EXPECT_EQ(s->name(), "Door");
        EXPECT_EQ(s->path(), "sprites/common/Door.svg");
        EXPECT_EQ(s->sourceFile(), "/art/sprites/common/Door.svg");
    }
}

TEST(SpriteSvg, BrokenFilesAreRefusedWithTheFileAndTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each reason is only a fragment of the message. A lone width fails because there is no
    // viewBox to derive the height from. The slice of 6 is refused because two opposite borders
    // need 12 of the 10 pixels. The unclosed comment swallows the svg element after it.
    const Case cases[] = {
        {"", "no root element"},
        {"\x89PNG\r\n\x1a\n....", "does not start with an XML element"},
        {"<html><body/></html>", "root element is <html>, not <svg>"},
        {"<!-- never closed <svg width='1' height='1'/>", "unterminated comment"},
        {"<svg width='10' height='10'", "not closed"},
        {"<svg width=10 height=10/>", "not quoted"},
        {"<svg width='10' height='10/>", "not closed"},
        {"<svg/>", "has no size"},
        {"<svg width='100'/>", "has no size"},
        {"<svg width='2em' height='10'/>", "unit"},
        {"<svg width='-5' height='10'/>", "not positive"},
        {"<svg width='abc' height='10'/>", "not a length"},
        {"<svg viewBox='0 0 0 10'/>", "viewBox"},
        {"<svg viewBox='0 0 10'/>", "viewBox"},
        {"<svg width='10' height='10' data-pivot='0.5'/>", "data-pivot"},
        {"<svg width='10' height='10' data-slice='6'/>", "larger than the picture"},
        {"<svg width='10' height='10' data-slice='1 -1'/>", "data-slice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(ParseSprite(c.text, "/art/Broken.svg", "Broken.svg", error), nullptr);
        // The message must begin its reason with the source file, the third of the three names in
        // play here, so that a broken picture can be found on disk.
        EXPECT_NE(error.find("/art/Broken.svg: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(SpriteSvg, LoadsFromDiskAndNamesMissingFiles) {
    const auto dir = TempDir();
    const auto good = dir / "Key.svg";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(good) << "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='32'>"
                           "<rect width='64' height='32'/></svg>";
    std::string error;
    auto s = LoadSprite(good.string(), "sprites/Key.svg", error);
    ASSERT_NE(s, nullptr) << error;
    EXPECT_EQ(s->pixelSize(), (Vec2{64, 32}));

    const auto missing = (dir / "Nothing.svg").string();
    EXPECT_EQ(LoadSprite(missing, "sprites/Nothing.svg", error), nullptr);
    EXPECT_NE(error.find(missing + ": cannot be read"), std::string::npos) << error;
    // Opening a path is not enough to make it a picture: a folder must also end in null and an
    // error naming it.
    EXPECT_EQ(LoadSprite(dir.string(), "sprites", error), nullptr);  // a directory
    EXPECT_NE(error.find(dir.string() + ": "), std::string::npos) << error;
}

TEST(SpriteSvg, TheAssetSystemLoadsSpritesByPath) {
    const auto root = TempDir() / "assets";
    std::filesystem::create_directories(root / "sprites");
    std::ofstream(root / "sprites" / "Hand.svg")
        << "<svg width='50' height='70' data-pivot='0.2 0.9'/>";
    std::ofstream(root / "sprites" / "Broken.svg") << "<html/>";
    Scene scene;
    auto& assets = scene.System<Assets>();
    assets.SetRoot(root);
    auto hand = assets.Load<Sprite>("sprites/Hand");
    ASSERT_NE(hand, nullptr);
    // The extension is optional, and both spellings must reach the same cached object; this
    // compares pointers, not contents.
    EXPECT_EQ(hand, assets.Load<Sprite>("sprites/Hand.svg"));  // one object per picture
    EXPECT_EQ(hand->name(), "Hand");
    EXPECT_EQ(hand->pivot(), (Vec2{0.2f, 0.9f}));
    EXPECT_EQ(std::filesystem::path(hand->sourceFile()), root / "sprites" / "Hand.svg");
    std::vector<std::string> errors;
    EXPECT_EQ(assets.Load<Sprite>("sprites/Broken", &errors), nullptr);
    // Stops here if the list is empty, since front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Broken.svg"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("not <svg>"), std::string::npos) << errors.front();
}

TEST(SpriteRenderer, DrawnRectangleFollowsPivotFlipsAndDrawMode) {
    Scene scene;
    GameObject* o = scene.CreateObject("Beam");
    auto* sr = o->AddComponent<SpriteRenderer>();
    EXPECT_FALSE(sr->HasContent());
    sr->sprite = std::make_shared<Sprite>("Beam.svg", "Beam.svg", Vec2{40, 200}, Vec2{0.25f, 0});
    // 40 x 200 pixels are 0.4 x 2 units. The pivot sits at the object's origin, a quarter of the
    // width in, so the left edge is at -0.25 x 0.4 = -0.1.
    ExpectRect(sr->LocalRect(), {-0.1f, 0, 0.4f, 2});
    sr->flipX = true;
    // Flipping mirrors about the pivot, not the middle: the span -0.1 to 0.3 becomes -0.3 to 0.1.
    // The same rule sends the y span 0 to 2 down to -2 to 0 below.
    ExpectRect(sr->LocalRect(), {-0.3f, 0, 0.4f, 2});
    sr->flipY = true;
    ExpectRect(sr->LocalRect(), {-0.3f, -2, 0.4f, 2});
    sr->flipX = sr->flipY = false;

    // A resizable beam grows along the object's up axis from its pivot.
    sr->drawMode = SpriteDrawMode::Sliced;
    EXPECT_EQ(sr->size(), (Vec2{0.4f, 2}));  // the sprite's own until set
    sr->SetSize({0.4f, 5});
    ExpectRect(sr->LocalRect(), {-0.1f, 0, 0.4f, 5});
    sr->drawMode = SpriteDrawMode::Simple;  // the size only counts when resizable
    ExpectRect(sr->LocalRect(), {-0.1f, 0, 0.4f, 2});
    // Tiled is resizable too, so the height of 5 set earlier counts again in the world bounds
    // below.
    sr->drawMode = SpriteDrawMode::Tiled;

    o->transform()->SetLocalPosition({1, 1, 0});
    o->transform()->SetLocalEulerAngles({0, 0, -90});  // up now points along +x
    o->transform()->SetLocalScale({2, 1, 1});
    const Rect world = *sr->WorldBounds();
    // The local span is x -0.1 to 0.3, y 0 to 5. Scaling doubles x to -0.2 to 0.6. The turn by -90
    // sends (x, y) to (y, -x), giving x 0 to 5 and y -0.6 to 0.2. Moving by (1, 1) leaves x 1 to 6
    // and y 0.4 to 1.2.
    ExpectRect(world, {1, 0.4f, 5, 0.8f}, 1e-3f);
    const Bounds b = sr->bounds();
    EXPECT_NEAR(b.center.x, 3.5f, 1e-3f);
    EXPECT_NEAR(b.size.y, 0.8f, 1e-3f);
}

TEST(DynamicPixels, EditsTrackTheChangedRegion) {
    DynamicPixels px(4, 3, {10, 20, 30, 255});
    EXPECT_EQ(px.GetPixel(3, 2), (RgbaPixel{10, 20, 30, 255}));
    EXPECT_EQ(px.GetPixel(4, 0), RgbaPixel{});  // outside reads transparent
    EXPECT_FALSE(px.changed());
    px.SetPixel(0, 0, {1, 2, 3, 4});  // lower-left: stored in the last row
    // Rows are stored from the top while pixels are addressed from the bottom, so y = 0 of 3 rows
    // is stored row 2. Four bytes a pixel put its alpha at (2 x 4 + 0) x 4 + 3 = 35.
    EXPECT_EQ(px.data()[(2 * 4 + 0) * 4 + 3], 4);
    px.SetPixel(2, 1, {0, 0, 0, 0});
    px.SetPixel(9, 9, {0, 0, 0, 0});  // ignored
    EXPECT_TRUE(px.changed());
    // The region is the box around both edits, in stored rows: (0, 0) is row 2 and (2, 1) is row
    // 1, giving columns 0 to 2 and rows 1 to 2. The ignored write at (9, 9) must not widen it.
    // Taking the region also resets it.
    EXPECT_EQ(px.TakeChanges(), (PixelRegion{0, 1, 3, 2}));
    EXPECT_FALSE(px.changed());
    const auto v = px.version();
    px.MarkChanged(-5, 2, 100, 100);  // clipped to the top row
    EXPECT_GT(px.version(), v);
    EXPECT_EQ(px.TakeChanges(), (PixelRegion{0, 0, 4, 1}));
}

TEST(SpritePixelReader, CopiesDynamicPixelsAndUsesTheInstalledRasterizer) {
    Scene scene;
    auto& reader = scene.System<SpritePixelReader>();
    auto svg = std::make_shared<Sprite>("Dirt.svg", "/art/Dirt.svg", Vec2{30.4f, 20});
    EXPECT_EQ(reader.ReadPixels(*svg), nullptr);  // no rasteriser yet: logged

    int calls = 0;
    // The counter is captured by reference so that the test can tell a rasterised result from a
    // copied one.
    reader.SetRasterizer([&](const Sprite& s, int w, int h, std::string&) {
        ++calls;
        EXPECT_EQ(s.sourceFile(), "/art/Dirt.svg");
        return std::make_shared<DynamicPixels>(w, h, RgbaPixel{9, 9, 9, 255});
    });
    auto copy = reader.ReadPixels(*svg);
    ASSERT_NE(copy, nullptr);
    // The width of 30.4 is rounded to whole pixels before the rasteriser is called.
    EXPECT_EQ(copy->width(), 30);
    EXPECT_EQ(copy->height(), 20);
    EXPECT_EQ(calls, 1);

    auto dynamic = Sprite::Create("Wiped", copy, {0, 0});
    EXPECT_TRUE(dynamic->isDynamic());
    EXPECT_EQ(dynamic->size(), (Vec2{0.3f, 0.2f}));
    // The sprite shares this buffer instead of holding a copy, so the edit shows in what is read
    // from it next.
    copy->SetPixel(1, 1, {});
    auto second = reader.ReadPixels(*dynamic);  // a copy of the edited pixels, no rasterising
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second->GetPixel(1, 1), RgbaPixel{});
    // The reader's result is a separate buffer: changing it must leave the source opaque.
    second->SetPixel(2, 2, {});
    EXPECT_EQ(copy->GetPixel(2, 2).a, 255);

    // Replaces the first rasteriser. A null result with a reason must come back to the caller as
    // null.
    reader.SetRasterizer([](const Sprite&, int, int, std::string& error) {
        error = "cairo said no";
        return std::shared_ptr<DynamicPixels>();
    });
    EXPECT_EQ(reader.ReadPixels(*svg), nullptr);
}
