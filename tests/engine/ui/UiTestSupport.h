// A camera and a screen canvas to build interface trees on, for the interface tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;

// Compares vectors and rectangles within a tolerance and builds the scene that interface tests
// start from. UiScene makes a camera, then a canvas, and lays them out once, so the canvas has its
// size before Add hangs elements on it. The pointers it hands out refer to objects made through
// its scene and are not deleted here.
inline void ExpectVec(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

inline void ExpectRect(const Rect& r, Rect e, float eps = 1e-3f) {
    EXPECT_NEAR(r.x, e.x, eps);
    EXPECT_NEAR(r.y, e.y, eps);
    EXPECT_NEAR(r.width, e.width, eps);
    EXPECT_NEAR(r.height, e.height, eps);
}

// The size is a size delta, added to whatever the anchors span: with the default point anchors it
// is the full size, with stretched anchors {0, 0} fills the parent.
struct Box {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 size{100, 100}, position{0, 0};
};

struct UiScene {
    Scene scene;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* canvasRect = nullptr;

    // The camera is set up before the first Layout because the canvas takes its shape from it; the
    // default pixels give a canvas of 640 by 800.
    explicit UiScene(int pixelWidth = 800, int pixelHeight = 1000) {
        GameObject* cam = scene.CreateObject("Main Camera");
        cam->tag = Camera::MAIN_CAMERA_TAG;
        cam->transform()->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->SetPixelSize(pixelWidth, pixelHeight);
        GameObject* root = scene.CreateObject("Interface");
        canvasRect = root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        Layout();
    }

    void Layout() { scene.System<UiSystem>().RebuildLayout(); }

    // A null parent means the canvas. Size and position count from the anchors, so the anchors are
    // set first.
    RectTransform* Add(const char* name, Transform* parent, const Box& b = {}) {
        GameObject* o = scene.CreateObject(name, parent ? parent : canvasRect->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors(b.anchorMin, b.anchorMax);
        rt->SetPivot(b.pivot);
        rt->SetSizeDelta(b.size);
        rt->SetAnchoredPosition(b.position);
        return rt;
    }
    RectTransform* Add(const char* name, RectTransform* parent, const Box& b = {}) {
        return Add(name, parent ? parent->transform() : nullptr, b);
    }
    Image* AddImage(const char* name, RectTransform* parent, const Box& b = {}) {
        return Add(name, parent, b)->gameObject()->AddComponent<Image>();
    }

    // The screen pixel showing a world point.
    Vec2 ScreenOf(Vec3 world) const { return camera->WorldToScreenPoint(world).xy(); }
    // Aims at the middle of the rectangle and not at the pivot, which may lie on an edge.
    Vec2 ScreenOf(const RectTransform* rt) const {
        return ScreenOf(rt->transform()->TransformPoint(Vec3(rt->rect().center())));
    }
};

}  // namespace uitest
