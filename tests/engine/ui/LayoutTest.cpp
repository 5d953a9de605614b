// Rectangles from anchors and pivots, the canvas fitted to the camera, re-parenting, and the
// aspect-ratio fitter.
#include "UiTestSupport.h"

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/LayoutRebuilder.h"

using namespace uitest;

TEST(Canvas, FollowsTheCameraAtAHundredUnitsPerWorldUnit) {
    UiScene ui(800, 1000);  // aspect 0.8
    ExpectRect(ui.canvasRect->rect(), {-320, -400, 640, 800});
    ExpectVec(ui.canvasRect->transform()->lossyScale().xy(), {0.01f, 0.01f}, 1e-6f);
    EXPECT_NEAR(ui.canvasRect->transform()->position().z, 0, 1e-5f);  // 10 in front of z -10

    RectTransform* dialog = ui.Add("Dialog", ui.canvasRect, {.position = {0, 100}});
    ui.Layout();
    // A dialog resting at 100 sits one world unit above the camera's centre.
    ExpectVec(dialog->transform()->position().xy(), {0, 1});

    ui.camera->SetAspect(0.6f);
    ui.camera->transform()->SetLocalPosition({2, 1, -10});
    ui.Layout();
    ExpectRect(ui.canvasRect->rect(), {-240, -400, 480, 800});
    ExpectVec(dialog->transform()->position().xy(), {2, 2});
    ExpectVec(dialog->anchoredPosition(), {0, 100});
}

// Places five children in one panel, then widens the panel from 400 to 600 without calling Layout.
// The anchored positions must come back unchanged both times, since the resize moves the anchors
// and not the offsets from them.
TEST(RectTransform, AnchorsPivotAndSizeGiveTheRectangle) {
    UiScene ui;
    RectTransform* parent = ui.Add("Panel", ui.canvasRect, {.size = {400, 300}});
    struct Case {
        const char* name;
        Box box;
        Vec2 local;
        Rect rect;
        Vec2 localAfter;  // once the parent is 600 wide
        Rect rectAfter;
    };
    // The size is the anchor span times the parent's size, plus the size delta: "stretched, inset"
    // is 400 - 20 by 300 - 40, so 380 by 260. The local position is the point the pivot picks
    // between the anchors, plus the anchored position: "top-left point" is (-200 + 10, 150 - 20) =
    // (-190, 130). The rectangle is measured from the element's own pivot, so a pivot of (0, 1)
    // puts its lower edge at -50.
    const Case cases[] = {
        {"centre point",
         {.size = {100, 50}, .position = {10, 20}},
         {10, 20},
         {-50, -25, 100, 50},
         {10, 20},
         {-50, -25, 100, 50}},
        {"top-left point",
         {.anchorMin = {0, 1},
          .anchorMax = {0, 1},
          .pivot = {0, 1},
          .size = {100, 50},
          .position = {10, -20}},
         {-190, 130},
         {0, -50, 100, 50},
         {-290, 130},
         {0, -50, 100, 50}},
        {"stretched, inset",
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-20, -40}},
         {0, 0},
         {-190, -130, 380, 260},
         {0, 0},
         {-290, -130, 580, 260}},
        {"top strip",
         {.anchorMin = {0, 1},
          .anchorMax = {1, 1},
          .pivot = {0.5f, 1},
          .size = {0, 60},
          .position = {0, -5}},
         {0, 145},
         {-200, -60, 400, 60},
         {0, 145},
         {-300, -60, 600, 60}},
        {"stretched from the corner",
         {.anchorMin = {0, 0},
          .anchorMax = {1, 1},
          .pivot = {0, 0},
          .size = {-100, 0},
          .position = {30, 0}},
         {-170, -150},
         {0, 0, 300, 300},
         {-270, -150},
         {0, 0, 500, 300}},
    };
    std::vector<RectTransform*> children;
    for (const Case& c : cases) children.push_back(ui.Add(c.name, parent, c.box));
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ExpectVec(children[i]->transform()->localPosition().xy(), cases[i].local);
        ExpectRect(children[i]->rect(), cases[i].rect);
        ExpectVec(children[i]->anchoredPosition(), cases[i].box.position);
    }
    // Half the width grows from 200 to 300, so elements anchored on the left move 100 further
    // left, and those stretched across become 200 wider.
    parent->SetSizeDelta({600, 300});  // the children follow at once
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ExpectVec(children[i]->transform()->localPosition().xy(), cases[i].localAfter);
        ExpectRect(children[i]->rect(), cases[i].rectAfter);
        ExpectVec(children[i]->anchoredPosition(), cases[i].box.position);
    }
}

TEST(RectTransform, EdgesOffsetsAndDirectMoves) {
    UiScene ui;
    RectTransform* parent = ui.Add("Panel", ui.canvasRect, {.size = {400, 300}});
    RectTransform* r = ui.Add("Cell", parent);
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 30, 100);
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    // From the left edge at -200, an inset of 30 and half the width of 100 give -120; from the top
    // edge at 150, an inset of 10 and half the height of 50 give 115.
    ExpectVec(r->transform()->localPosition().xy(), {-200 + 30 + 50, 150 - 10 - 25});
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 0, 40);
    // Flush with the right edge at 200, the centre of a cell 40 wide lies at 180.
    EXPECT_NEAR(r->transform()->localPosition().x, 180, 1e-3f);

    RectTransform* s =
        ui.Add("Stretch", parent, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    // The offsets run from each anchor to the matching corner, so with stretched anchors they act
    // as margins: 400 - 10 - 30 leaves 360 and 300 - 20 - 40 leaves 240, or 3.6 by 2.4 in the
    // world.
    s->SetOffsetMin({10, 20});
    s->SetOffsetMax({-30, -40});
    ExpectRect(s->WorldRect(), {(-200 + 10) * 0.01f, (-150 + 20) * 0.01f, 3.6f, 2.4f});
    // The anchors still span the parent's 300, so this asks for the final height and not for a
    // size delta of 100.
    s->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    EXPECT_NEAR(s->rect().height, 100, 1e-3f);

    // Moving the Transform moves the anchored position with it (a tween on either is the same).
    RectTransform* d = ui.Add("Dialog", ui.canvasRect, {.anchorMin = {0, 0}, .anchorMax = {0, 0}});
    // The lower left corner of the canvas is (-320, -400), so this local position is (50, 800)
    // away from the anchor.
    d->transform()->SetLocalPosition({-320 + 50, -400 + 800, 0});
    ExpectVec(d->anchoredPosition(), {50, 800});
    // A rebuild must not put back the position from before the move.
    ui.Layout();
    ExpectVec(d->anchoredPosition(), {50, 800});
}

TEST(RectTransform, ReparentingKeepsTheAnchoredOrTheWorldPlace) {
    UiScene ui;  // canvas 640 x 800
    RectTransform* a = ui.Add(
        "A", ui.canvasRect,
        {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .size = {200, 200}, .position = {100, 100}});
    RectTransform* b = ui.Add("B", ui.canvasRect, {.size = {300, 300}, .position = {50, 50}});
    RectTransform* item =
        ui.Add("Item", a, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-10, -10}});
    // The centre of a is (-220, -300) and its upper right corner (-120, -200); ten units in from
    // there is (-130, -210), scaled by 0.01.
    ExpectVec(item->transform()->position().xy(), {-1.3f, -2.1f});

    // Keeping the world place: measured from b's upper-right corner now.
    item->transform()->SetParent(b->transform(), true);
    ExpectVec(item->transform()->position().xy(), {-1.3f, -2.1f});
    // The upper right corner of b is (200, 200) on the canvas, and (-130, -210) minus that is
    // (-330, -410).
    ExpectVec(item->anchoredPosition(), {-330, -410});
    ui.Layout();
    ExpectVec(item->transform()->position().xy(), {-1.3f, -2.1f});

    // Keeping the local layout: the anchored position stays, measured from a's corner.
    item->transform()->SetParent(a->transform(), false);
    ExpectVec(item->anchoredPosition(), {-330, -410});
    // The corner of a is (100, 100) from its centre, which leads to (100 - 330, 100 - 410).
    ExpectVec(item->transform()->localPosition().xy(), {-230, -310});
    item->SetAnchoredPosition({-10, -10});
    item->transform()->SetParent(b->transform(), false);
    ExpectVec(item->anchoredPosition(), {-10, -10});
    // The corner of b is 150 from its centre, so the same -10 now gives 140.
    ExpectVec(item->transform()->localPosition().xy(), {140, 140});
}

TEST(AspectRatioFitter, Modes) {
    struct Case {
        AspectMode mode;
        float ratio;
        Vec2 size;
    };
    // The ratio is width over height, in a parent of 400 by 300. Fitting takes the largest size
    // that stays inside: ratio 2 at full height would need a width of 600, so the width of 400
    // decides and the height is 200. Enveloping takes the smallest size that covers the parent, so
    // the same ratio gives 600 by 300.
    const Case cases[] = {
        {AspectMode::None, 2, {200, 50}},
        {AspectMode::WidthControlsHeight, 2, {200, 100}},
        {AspectMode::HeightControlsWidth, 2, {100, 50}},
        {AspectMode::FitInParent, 2, {400, 200}},
        {AspectMode::FitInParent, 0.5f, {150, 300}},
        {AspectMode::EnvelopeParent, 2, {600, 300}},
        {AspectMode::EnvelopeParent, 0.5f, {400, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        UiScene ui;
        RectTransform* parent = ui.Add("Panel", ui.canvasRect, {.size = {400, 300}});
        // The offset of (7, 7) is there to be overwritten: the fitting and enveloping modes must
        // bring the child back to the centre.
        RectTransform* child = ui.Add("Area", parent, {.size = {200, 50}, .position = {7, 7}});
        auto* fitter = child->gameObject()->AddComponent<AspectRatioFitter>();
        fitter->aspectMode = c.mode;
        fitter->SetAspectRatio(c.ratio);
        ui.Layout();
        ExpectVec(child->rect().size(), c.size);
        if (c.mode == AspectMode::FitInParent || c.mode == AspectMode::EnvelopeParent)
            ExpectVec(child->transform()->localPosition().xy(), {0, 0});  // centred in the parent
    }
}

TEST(AspectRatioFitter, KeepsTheInterfaceAreaOnATallScreen) {
    UiScene ui(500, 1000);  // a 1:2 phone: the canvas is 400 x 800
    RectTransform* area = ui.Add("SafeArea", ui.canvasRect);
    auto* fitter = area->gameObject()->AddComponent<AspectRatioFitter>();
    fitter->aspectMode = AspectMode::FitInParent;
    fitter->SetAspectRatio(0.6f);
    RectTransform* bottom =
        ui.Add("Bar", area,
               {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, 100}});
    // The rebuild is asked for the bar, yet the area above it must have its fitted size first,
    // because the bar takes its width and its place from it.
    LayoutRebuilder::ForceRebuildLayoutImmediate(bottom);
    ExpectVec(area->rect().size(), {400, 400 / 0.6f});
    ExpectRect(bottom->rect(), {-200, 0, 400, 100});
    // The area is 400 / 0.6 = 666.7 high and centred, so its lower edge lies 333.3 units, or 3.33
    // in the world, below the centre.
    EXPECT_NEAR(bottom->transform()->position().y, -400 / 0.6f / 2 * 0.01f, 1e-4f);
}
