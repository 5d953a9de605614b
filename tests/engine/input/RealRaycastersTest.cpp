// The pointer system over real interface graphics and real colliders: the interface before the
// world, colliders in drawing order, widgets reacting to taps and a scroll view to drags.
#include <gtest/gtest.h>

#include "InputTestWorld.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace input_test;
using V = std::vector<std::string>;

namespace {

// 800 x 1000 pixels showing 8 world units in height: 125 pixels per world unit.
struct RealWorld {
    InputWorld w;
    Camera* camera;
    RectTransform* canvas;

    RealWorld() {
        w.raycaster->SetEnabled(false);  // the screen boxes of the other tests are not used here
        w.systemObject->AddComponent<GraphicRaycaster>();
        w.systemObject->AddComponent<Physics2DRaycaster>();
        GameObject* cam = w.scene.CreateObject("Main Camera");
        cam->tag = Camera::MAIN_CAMERA_TAG;
        cam->transform()->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->SetPixelSize(800, 1000);
        GameObject* ui = w.scene.CreateObject("Interface");
        canvas = ui->AddComponent<RectTransform>();
        ui->AddComponent<Canvas>();
    }

    // A world object with a 1 x 1 collider and a sprite renderer of that sorting order.
    GameObject* Thing(const char* name, Vec3 at, int order, const std::string& handlers) {
        GameObject* o = w.scene.CreateObject(name);
        o->transform()->SetPosition(at);
        o->AddComponent<BoxCollider2D>();
        o->AddComponent<SpriteRenderer>()->sortingOrder = order;
        AddHandlers(o, handlers);
        return o;
    }
    // An interface image at a canvas position (canvas units: 100 per world unit).
    RectTransform* Panel(const char* name, Transform* parent, Vec2 position, Vec2 size) {
        GameObject* o = w.scene.CreateObject(name, parent ? parent : canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        o->AddComponent<Image>();
        return rt;
    }
    Vec2 Screen(Vec3 world) const { return camera->WorldToScreenPoint(world).xy(); }
    void Tap(Vec2 p) {
        w.Press(p);
        w.Release(p);
    }
};

TEST(RealRaycasters, InterfaceFirstThenCollidersInDrawingOrder) {
    RealWorld r;
    r.Thing("Crate", {1, -1, 0}, 0, "C");
    r.Thing("Lid", {1.2f, -1, 0}, 2, "C");  // drawn over the crate
    r.Thing("Back", {-1, -1, 1}, 0, "C");
    r.Thing("Front", {-1.2f, -1, -1}, 0, "C");  // same order, nearer the camera
    r.Thing("Early", {-1, 2, 0}, 0, "C");
    r.Thing("Late", {-1.1f, 2, 0}, 0, "C");  // same everything, later in the hierarchy
    r.Thing("Under", {1, 1.5f, 0}, 100, "C");
    r.Panel("Dialog", nullptr, {100, 150}, {60, 60})->gameObject()->AddComponent<RecClick>();
    r.w.Frame();
    TakeJournal();

    struct Case {
        Vec3 at;
        const char* expected;
    };
    for (const Case& c :
         {Case{{1.1f, -1, 0}, "Lid.Click(1)"}, Case{{0.6f, -1, 0}, "Crate.Click(1)"},
          Case{{-1.1f, -1, 0}, "Front.Click(1)"}, Case{{-1.05f, 2, 0}, "Late.Click(1)"},
          Case{{1, 1.5f, 0}, "Dialog.Click(1)"}, Case{{1, 1.85f, 0}, "Under.Click(1)"}}) {
        r.Tap(r.Screen(c.at));
        r.w.Frame(20);  // no double taps between cases
        EXPECT_EQ(TakeJournal(), V{c.expected}) << c.at.x << ", " << c.at.y;
    }
    // Off the screen nothing is hit, even where a collider would be.
    r.Thing("Outside", {0, 4.5f, 0}, 0, "C");
    r.Tap(r.Screen({0, 4.5f, 0}));
    EXPECT_EQ(TakeJournal(), V{});
}

TEST(RealRaycasters, ButtonPressedLookAndTap) {
    RealWorld r;
    auto* play = r.Panel("Play", nullptr, {0, 0}, {200, 100})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    play->onClick.AddListener([&] { ++clicks; });
    r.w.Frame();
    const Vec2 centre = r.Screen({0, 0, 0});
    r.w.Press(centre);
    EXPECT_TRUE(play->isPressed());
    r.w.MoveTo({centre.x + 400, centre.y});  // slid off: the pressed look goes
    EXPECT_FALSE(play->isPressed());
    r.w.MoveTo(centre);  // and comes back over it
    EXPECT_TRUE(play->isPressed());
    r.w.Release(centre);
    EXPECT_FALSE(play->isPressed());
    EXPECT_EQ(clicks, 1);
    play->interactable = false;
    r.w.Frame(20);
    r.Tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST(RealRaycasters, DragInAScrollViewScrollsInsteadOfTapping) {
    RealWorld r;
    RectTransform* view = r.Panel("Levels", nullptr, {0, 0}, {400, 400});
    GameObject* content = r.w.scene.CreateObject("Content", view->transform());
    auto* contentRect = content->AddComponent<RectTransform>();
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, 1200});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = contentRect;
    scroll->horizontal = false;
    scroll->inertia = false;
    RectTransform* cell = r.Panel("Level001", content->transform(), {0, -100}, {100, 100});
    auto* button = cell->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    r.w.Frame();
    r.w.scene.System<UiSystem>().RebuildLayout();

    const Vec2 at = r.Screen(cell->transform()->position());
    r.Tap(at);
    EXPECT_EQ(clicks, 1);

    r.w.Frame(20);
    const float before = contentRect->anchoredPosition().y;
    r.w.Press(at);
    r.w.MoveTo({at.x, at.y + 40});
    r.w.MoveTo({at.x, at.y + 100});
    r.w.Release({at.x, at.y + 100});
    EXPECT_EQ(clicks, 1);  // the drag went to the scroll view; the button lost its tap
    EXPECT_FALSE(button->isPressed());
    // The content follows the finger from where the drag began (40 pixels up, past the
    // threshold): 60 pixels are 48 canvas units (1.25 pixels per unit).
    EXPECT_NEAR(contentRect->anchoredPosition().y - before, 48, 0.5f);
}

}  // namespace
