// The scene renderer on the offscreen GL device: draw order, tints and opacity, flips and
// rotation, resizable pictures, the interface over the world with group opacity, sprites whose
// pixels change, and text. The camera shows 100 px per world unit on the 256 x 256 output,
// centred, so world (0, 0) is pixel (128, 128) and one canvas unit is one pixel.
#include <gtest/gtest.h>

#include <memory>

#include "RenderTestSupport.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Pictures.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/sdl/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {
namespace {

constexpr Rgba8 BACKGROUND{20, 20, 20, 255};

class SceneRendererTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        renderer = std::make_unique<SceneRenderer>(*device);
        GameObject* cam = scene.CreateObject("Main Camera");
        cam->tag = Camera::MAIN_CAMERA_TAG;
        cam->transform()->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->SetPixelSize(SIZE, SIZE);
        camera->orthographicSize = SIZE / 200.0f;
        camera->backgroundColor = {BACKGROUND.r / 255.0f, BACKGROUND.g / 255.0f,
                                   BACKGROUND.b / 255.0f, 1};
        renderer->Attach(scene);
    }
    void TearDown() override {
        renderer->Detach(scene);
        RenderTest::TearDown();
    }

    // A sprite of one colour, `px` pixels square.
    std::shared_ptr<Sprite> Solid(const std::string& name, const std::string& fill, int px = 100) {
        const std::string path = WriteSvg(name + ".svg", px, px,
                                          "<rect width='" + std::to_string(px) + "' height='" +
                                              std::to_string(px) + "' fill='" + fill + "'/>");
        return std::make_shared<Sprite>(name, path,
                                        Vec2{static_cast<float>(px), static_cast<float>(px)});
    }
    SpriteRenderer* Put(const std::shared_ptr<Sprite>& sprite, Vec3 at, const char* name = "s") {
        GameObject* o = scene.CreateObject(name);
        o->transform()->SetLocalPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        return r;
    }
    RectTransform* Canvas(int sortingOrder = 0) {
        GameObject* root = scene.CreateObject("Interface");
        auto* rt = root->AddComponent<RectTransform>();
        root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return rt;
    }
    RectTransform* Element(RectTransform* parent, Vec2 size, Vec2 position = {}) {
        GameObject* o = scene.CreateObject("element", parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }
    RgbaImage Frame() {
        scene.System<UiSystem>().RebuildLayout();
        renderer->Draw(scene);
        RgbaImage image = device->ReadPixels();
        device->Present();
        return image;
    }
    // The output pixel showing world point (x, y).
    static Rgba8 At(const RgbaImage& image, float x, float y) {
        return image.At(static_cast<int>(128 + x * 100), static_cast<int>(128 - y * 100));
    }

    Scene scene;
    Camera* camera = nullptr;
    std::unique_ptr<SceneRenderer> renderer;
};

TEST_F(SceneRendererTest, WorldOrderTintAndOpacity) {
    const auto red = Solid("red", "#ff0000");
    const auto white = Solid("white", "#ffffff");
    // Nearer (smaller z) draws later; a higher sorting order wins over depth.
    Put(red, {-0.5f, 0.4f, 0});
    Put(Solid("blue", "#0000ff"), {0, 0.6f, -1});
    SpriteRenderer* front = Put(Solid("green", "#00ff00"), {-1, 0.6f, 5});
    front->sortingOrder = 1;
    // White tinted yellow at half opacity over black: premultiplied blending, no dark fringe.
    Put(white, {0.6f, -0.6f, 0})->color = {1, 1, 0, 0.5f};
    const RgbaImage f = Frame();
    EXPECT_TRUE(ColorNear(At(f, -0.25f, 0.5f), {0, 0, 255}, 2));  // blue over red
    EXPECT_TRUE(ColorNear(At(f, -0.75f, 0.5f), {0, 255, 0}, 2));  // green over red
    EXPECT_TRUE(ColorNear(At(f, -0.5f, 0.0f), {255, 0, 0}, 2));   // red alone
    EXPECT_TRUE(ColorNear(At(f, 0.6f, -0.6f), {137, 137, 10}, 3));
    EXPECT_TRUE(ColorNear(At(f, 0.6f, 0.6f), BACKGROUND, 1));
    EXPECT_EQ(renderer->stats().sprites, 4);
}

TEST_F(SceneRendererTest, FlipsRotationAndScaleFollowTheTransform) {
    // Left half red, right half green; the top-right corner has a blue mark.
    const std::string path =
        WriteSvg("halves.svg", 100, 100,
                 "<rect width='50' height='100' fill='#f00'/><rect x='50' width='50' height='100' "
                 "fill='#0f0'/><rect x='80' width='20' height='20' fill='#00f'/>");
    const auto halves = std::make_shared<Sprite>("halves", path, Vec2{100, 100});
    Put(halves, {-0.6f, 0.6f, 0});
    Put(halves, {0.6f, 0.6f, 0})->flipX = true;
    SpriteRenderer* turned = Put(halves, {-0.6f, -0.6f, 0});
    turned->transform()->SetLocalEulerAngles({0, 0, 90});  // counter-clockwise: right goes up
    SpriteRenderer* wide = Put(halves, {0.6f, -0.6f, 0});
    wide->transform()->SetLocalScale({0.5f, 0.8f, 1});
    const RgbaImage f = Frame();
    EXPECT_TRUE(ColorNear(At(f, -0.8f, 0.5f), {255, 0, 0}, 2));
    EXPECT_TRUE(ColorNear(At(f, -0.15f, 1.05f), {0, 0, 255}, 2));  // mark top right
    EXPECT_TRUE(ColorNear(At(f, 0.4f, 0.5f), {0, 255, 0}, 2));     // flipped: green left
    EXPECT_TRUE(ColorNear(At(f, 0.2f, 1.05f), {0, 0, 255}, 2));    // mark top left
    EXPECT_TRUE(ColorNear(At(f, -0.6f, -0.4f), {0, 255, 0}, 2));   // turned: green on top
    EXPECT_TRUE(ColorNear(At(f, -1.05f, -0.2f), {0, 0, 255}, 2));  // mark top left
    EXPECT_TRUE(ColorNear(At(f, 0.45f, -0.6f), {255, 0, 0}, 2));   // half as wide
    EXPECT_TRUE(ColorNear(At(f, 0.3f, -0.6f), BACKGROUND, 1));
    EXPECT_TRUE(ColorNear(At(f, 0.5f, -0.95f), {255, 0, 0}, 2));  // 0.8 tall: still inside
}

TEST_F(SceneRendererTest, SlicedAndTiledKeepTheirBorders) {
    // 40 px picture: a 10 px dark frame around a light middle.
    const std::string path =
        WriteSvg("frame.svg", 40, 40,
                 "<rect width='40' height='40' fill='#302010'/><rect x='10' y='10' width='20' "
                 "height='20' fill='#f0e0c0'/>");
    const auto frame = std::make_shared<Sprite>("frame", path, Vec2{40, 40}, Vec2{0.5f, 0.5f},
                                                SpriteBorder{10, 10, 10, 10});
    SpriteRenderer* sliced = Put(frame, {0, 0.6f, 0});
    sliced->drawMode = SpriteDrawMode::Sliced;
    sliced->SetSize({2.0f, 0.6f});
    RectTransform* canvas = Canvas();
    RectTransform* box = Element(canvas, {200, 60}, {0, -60});
    auto* image = box->gameObject()->AddComponent<Image>();
    image->sprite = frame;
    image->imageType = ImageType::Sliced;
    image->fillCenter = false;
    const RgbaImage f = Frame();
    EXPECT_TRUE(ColorNear(At(f, -0.95f, 0.6f), {0x30, 0x20, 0x10}, 3));  // border: 10 px
    EXPECT_TRUE(ColorNear(At(f, -0.85f, 0.6f), {0xf0, 0xe0, 0xc0}, 3));  // the middle stretched
    EXPECT_TRUE(ColorNear(At(f, 0.0f, 0.85f), {0x30, 0x20, 0x10}, 3));
    EXPECT_TRUE(ColorNear(At(f, -0.95f, -0.6f), {0x30, 0x20, 0x10}, 3));  // image border
    EXPECT_TRUE(ColorNear(At(f, 0.0f, -0.6f), BACKGROUND, 1));            // no middle
}

TEST_F(SceneRendererTest, InterfaceDrawsOverTheWorldWithGroupOpacity) {
    Put(Solid("blue", "#0000ff", 200), {0, 0, -5});
    RectTransform* canvas = Canvas();
    RectTransform* panel = Element(canvas, {100, 100});
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* fill = Element(panel, {100, 100});
    fill->gameObject()->AddComponent<Image>()->color = {1, 1, 1, 1};
    RectTransform* hidden = Element(canvas, {20, 20}, {80, 80});
    hidden->gameObject()->AddComponent<Image>()->color = {1, 0, 0, 1};
    hidden->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    const RgbaImage f = Frame();
    EXPECT_TRUE(ColorNear(At(f, 0, 0), {128, 128, 255}, 3));
    EXPECT_TRUE(ColorNear(At(f, 0.8f, 0.8f), {0, 0, 255}, 2));
    EXPECT_TRUE(ColorNear(At(f, -0.8f, -0.8f), {0, 0, 255}, 2));
}

TEST_F(SceneRendererTest, EditedPixelsAreUploadedOnlyWhenChanged) {
    auto pixels = std::make_shared<DynamicPixels>(100, 100, RgbaPixel{200, 40, 40, 255});
    auto sprite = Sprite::Create("dirt", pixels);
    Put(sprite, {0, 0, 0});
    RgbaImage f = Frame();
    EXPECT_EQ(renderer->stats().uploads, 1);
    EXPECT_TRUE(ColorNear(At(f, 0.3f, 0.3f), {200, 40, 40}, 2));
    Frame();
    EXPECT_EQ(renderer->stats().uploads, 0);
    for (int y = 60; y < 90; ++y)
        for (int x = 60; x < 90; ++x) pixels->SetPixel(x, y, {0, 0, 0, 0});  // wiped clean
    f = Frame();
    EXPECT_EQ(renderer->stats().uploads, 1);
    EXPECT_TRUE(ColorNear(At(f, 0.25f, 0.25f), BACKGROUND, 2));  // pixel (75, 75) from below
    EXPECT_TRUE(ColorNear(At(f, -0.3f, -0.3f), {200, 40, 40}, 2));
}

TEST_F(SceneRendererTest, TextInTheWorldAndInTheInterface) {
    GameObject* o = scene.CreateObject("label");
    o->transform()->SetLocalPosition({0, 0.7f, 0});
    auto* label = o->AddComponent<TextLabel>();
    label->text = "Замок";
    label->fontSize = 40;
    label->color = {1, 1, 0, 1};
    RectTransform* canvas = Canvas();
    RectTransform* box = Element(canvas, {200, 60}, {0, -70});
    auto* text = box->gameObject()->AddComponent<Text>();
    text->text = "Door";
    text->fontSize = 30;
    text->alignment = TextAnchor::MiddleLeft;
    text->color = {0, 1, 1, 1};
    const RgbaImage f = Frame();
    EXPECT_EQ(renderer->stats().labels, 1);
    EXPECT_EQ(renderer->stats().interface, 1);
    // Glyph pixels only where the texts are: the label centred at y 0.7, the text at the left
    // of its box around y -0.7.
    auto count = [&](int x0, int y0, int x1, int y1, Rgba8 colour) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (ColorNear(f.At(x, y), colour, 60)) ++n;
        return n;
    };
    EXPECT_GT(count(78, 40, 178, 76, {255, 255, 0}), 100);
    EXPECT_GT(count(28, 180, 100, 216, {0, 255, 255}), 100);
    EXPECT_EQ(count(128, 180, 256, 216, {0, 255, 255}), 0);
    // Layout measures through the installed measurer.
    const Vec2 size = text->PreferredSize();
    EXPECT_GT(size.x, 40);
    EXPECT_GT(size.y, 25);
}

TEST_F(SceneRendererTest, ParticlesDrawAmongSprites) {
    Put(Solid("blue", "#0000ff", 200), {0, 0, 0});
    GameObject* o = scene.CreateObject("sparks");
    o->transform()->SetLocalPosition({0, 0, 0});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->startSize = 0.5f;
    ps->startColor = {1, 1, 1, 1};
    ps->shape = ParticleShape::Point;
    ps->Emit(1);
    const RgbaImage f = Frame();
    EXPECT_EQ(renderer->stats().particles, 1);
    EXPECT_TRUE(ColorNear(At(f, 0, 0), {255, 255, 255}, 3));
    EXPECT_TRUE(ColorNear(At(f, 0.6f, 0), {0, 0, 255}, 2));
}

// A room prepared behind its cover: frames drawn meanwhile skip its pictures instead of waiting,
// and once the batch is ready everything in it, the parts not shown yet too, is on the GPU.
TEST_F(SceneRendererTest, APreparedRoomWaitsBehindItsCoverNotInTheFrame) {
    GameObject* room = scene.CreateObject("Room");
    Put(Solid("wall", "#ff8000"), {0, 0, 0})->transform()->SetParent(room->transform());
    SpriteRenderer* later = Put(Solid("later", "#0040ff", 50), {0.8f, 0, 0});
    later->transform()->SetParent(room->transform());
    later->gameObject()->SetActive(false);

    PictureBatch batch = scene.System<Pictures>().Prepare(*room, "Room");
    ASSERT_NE(batch.state(), nullptr);
    EXPECT_EQ(batch.state()->pictures, 2u);
    renderer->Draw(scene);
    device->Present();
    EXPECT_EQ(renderer->svgCache().counters().waits, 0u);

    renderer->FinishAll();
    EXPECT_TRUE(batch.IsReady());
    later->gameObject()->SetActive(true);
    const RgbaImage f = Frame();
    EXPECT_TRUE(ColorNear(At(f, 0, 0), {255, 128, 0}, 2));
    EXPECT_TRUE(ColorNear(At(f, 0.8f, 0), {0, 64, 255}, 2));
    EXPECT_EQ(renderer->svgCache().counters().waits, 0u);
    // Asked again, nothing is left to make.
    EXPECT_TRUE(scene.System<Pictures>().Prepare(*room).IsReady());
}

// A tight texture budget while a room plays: the hidden menu's pictures make room, and going
// back they are made again behind the cover, no frame waiting and none missing.
TEST_F(SceneRendererTest, AHiddenMenusPicturesMakeRoomAndComeBackBehindTheCover) {
    SvgTextureCacheOptions options;
    options.maxBytes = 3 * 128 * 128 * 4;  // three 100 px pictures
    renderer->Detach(scene);
    renderer = std::make_unique<SceneRenderer>(*device, options);
    renderer->Attach(scene);
    GameObject* menu = scene.CreateObject("Menu");
    Put(Solid("left", "#ff0000"), {-0.6f, 0, 0})->transform()->SetParent(menu->transform());
    Put(Solid("right", "#0000ff"), {0.6f, 0, 0})->transform()->SetParent(menu->transform());
    Frame();
    const std::uint64_t waitsAtStart = renderer->svgCache().counters().waits;

    menu->SetActive(false);
    GameObject* room = scene.CreateObject("Room");
    Put(Solid("wall", "#ff8000"), {-0.6f, 0, 0})->transform()->SetParent(room->transform());
    Put(Solid("door", "#00ff00"), {0.6f, 0, 0})->transform()->SetParent(room->transform());
    scene.System<Pictures>().Prepare(*room, "Room");
    renderer->FinishAll();
    const RgbaImage inRoom = Frame();
    EXPECT_TRUE(ColorNear(At(inRoom, -0.6f, 0), {255, 128, 0}, 2));
    EXPECT_TRUE(ColorNear(At(inRoom, 0.6f, 0), {0, 255, 0}, 2));
    EXPECT_GE(renderer->svgCache().counters().evictedHidden, 1u);
    EXPECT_LE(renderer->svgCache().Bytes(), options.maxBytes);

    room->SetActive(false);  // left behind the cover
    menu->SetActive(true);
    PictureBatch back = scene.System<Pictures>().Prepare(*menu, "Menu");
    EXPECT_FALSE(back.IsReady());
    renderer->Draw(scene);  // under the cover: skipped, not waited for
    device->Present();
    renderer->FinishAll();
    EXPECT_TRUE(back.IsReady());
    const RgbaImage again = Frame();
    EXPECT_TRUE(ColorNear(At(again, -0.6f, 0), {255, 0, 0}, 2));
    EXPECT_TRUE(ColorNear(At(again, 0.6f, 0), {0, 0, 255}, 2));
    EXPECT_EQ(renderer->svgCache().counters().waits, waitsAtStart);
}

// Nothing prepared: the first frame waits for all it shows at once and shows all of it.
TEST_F(SceneRendererTest, AFirstFrameShowsEveryPictureWaitingOnceForAll) {
    Put(Solid("left", "#ff0000", 60), {-0.8f, 0, 0});
    Put(Solid("middle", "#00ff00", 60), {0, 0, 0});
    Put(Solid("right", "#0000ff", 60), {0.8f, 0, 0});
    const RgbaImage f = Frame();
    EXPECT_TRUE(ColorNear(At(f, -0.8f, 0), {255, 0, 0}, 2));
    EXPECT_TRUE(ColorNear(At(f, 0, 0), {0, 255, 0}, 2));
    EXPECT_TRUE(ColorNear(At(f, 0.8f, 0), {0, 0, 255}, 2));
    EXPECT_EQ(renderer->svgCache().counters().waits, 1u);
}

TEST_F(SceneRendererTest, OnAFixedStepOrWithoutARendererABatchIsReadyAtOnce) {
    GameObject* room = scene.CreateObject("Room");
    Put(Solid("wall", "#ff8000"), {0, 0, 0})->transform()->SetParent(room->transform());
    scene.time().SetFixedStep(1.0f / 60.0f);
    EXPECT_TRUE(scene.System<Pictures>().Prepare(*room).IsReady());
    EXPECT_TRUE(ColorNear(At(Frame(), 0, 0), {255, 128, 0}, 2));
    EXPECT_EQ(renderer->svgCache().counters().waits, 0u);

    Scene bare;
    EXPECT_TRUE(bare.System<Pictures>().Prepare(*bare.CreateObject("Room")).IsReady());
}

// An opaque picture over most of the screen (the cover between rooms) leaves out what lies
// wholly under it, and only that: the frame looks the same, with less drawn. A see-through
// cover, or one fading, hides nothing.
TEST_F(SceneRendererTest, AnOpaqueCoverLeavesOutWhatIsWhollyUnderIt) {
    Put(Solid("red", "#ff0000"), {0, 0, 0});       // under the cover
    Put(Solid("green", "#00ff00"), {1.1f, 0, 0});  // half out of it
    RectTransform* canvas = Canvas();
    RectTransform* box = Element(canvas, {180, 256}, {-38, 0});  // 1 canvas unit is 1 px here
    auto* group = box->gameObject()->AddComponent<CanvasGroup>();
    auto* cover = box->gameObject()->AddComponent<Image>();
    const std::string clear = WriteSvg("clear.svg", 100, 100,
                                       "<rect width='100' height='100' fill='#102030' "
                                       "fill-opacity='0.5'/>");
    const auto seeThrough = std::make_shared<Sprite>("clear", clear, Vec2{100, 100});
    struct Case {
        const char* what;
        std::shared_ptr<Sprite> sprite;
        float alpha;
        bool hides;
    };
    const Case cases[] = {{"opaque", Solid("cover", "#102030"), 1, true},
                          {"fading", Solid("cover", "#102030"), 0.5f, false},
                          {"see-through", seeThrough, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cover->sprite = c.sprite;
        group->alpha = c.alpha;
        Frame();  // its pictures made
        const std::uint64_t before = device->hiddenDraws();
        const RgbaImage f = Frame();
        EXPECT_EQ(device->hiddenDraws() > before, c.hides);
        EXPECT_TRUE(ColorNear(At(f, 1.1f, 0), {0, 255, 0}, 2));  // out of the cover: drawn
        if (c.hides)
            EXPECT_TRUE(ColorNear(At(f, 0, 0), {0x10, 0x20, 0x30}, 2));
        else
            EXPECT_FALSE(ColorNear(At(f, 0, 0), {0x10, 0x20, 0x30}, 8));  // red shows through
    }
}

}  // namespace
}  // namespace engine::test
