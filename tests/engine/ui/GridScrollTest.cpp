// The level-select list: 100 cells in a fixed-column grid inside a scroll view's content that
// fits its height to the grid; scrolling a cell into view, dragging, inertia and the ends.
#include "UiTestSupport.h"

#include <string>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRaycaster.h"

using namespace uitest;

namespace {
struct LevelList : UiScene {
    ScrollRect* scroll = nullptr;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> cells;

    LevelList() : UiScene(800, 1000) {  // canvas 640 x 800, 1.25 px per canvas unit
        view = Add("LevelScroll", canvasRect, {.size = {500, 600}});
        view->gameObject()->AddComponent<RectMask2D>();
        view->gameObject()->AddComponent<Image>()->color = {0, 0, 0, 0.2f};
        content =
            Add("Content", view,
                {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}});
        grid = content->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 100};
        grid->spacing = {20, 20};
        grid->padding = {10, 10, 10, 10};
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 4;
        grid->childAlignment = TextAnchor::UpperCenter;
        content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
            FitMode::PreferredSize;
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        for (int i = 1; i <= 100; ++i) {
            const std::string name = "Level" +
                                     std::string(i < 10    ? "00"
                                                 : i < 100 ? "0"
                                                           : "") +
                                     std::to_string(i);
            // Added as a game would: at the origin, then moved under the list.
            GameObject* o = scene.CreateObject(name);
            auto* rt = o->AddComponent<RectTransform>();
            o->AddComponent<Image>();
            o->transform()->SetParent(content->transform(), true);
            o->transform()->SetLocalScale({1, 1, 1});
            cells.push_back(rt);
        }
    }
    // A cell's centre in the scroll view's own space.
    Vec2 InView(int index) const {
        const RectTransform* c = cells[static_cast<size_t>(index)];
        return view->transform()
            ->InverseTransformPoint(c->transform()->TransformPoint(Vec3(c->rect().center())))
            .xy();
    }
};
}  // namespace

TEST(GridLayout, HundredCellsInFourColumnsSizeTheContent) {
    LevelList list;
    LayoutRebuilder::ForceRebuildLayoutImmediate(list.content);
    EXPECT_NEAR(list.content->rect().height, 10 + 25 * 120 - 20 + 10, 1e-3f);  // 3000
    EXPECT_NEAR(list.content->rect().width, 500, 1e-3f);
    struct Case {
        int index;
        Vec2 centre;  // in the content's space: its top edge is y 0
    };
    // Four columns of 460 units centred in 500: the first column's centre is 70 in from the left.
    for (const Case& c : {Case{0, {-180, -60}}, Case{3, {180, -60}}, Case{4, {-180, -180}},
                          Case{37, {-60, -1140}}, Case{99, {180, -2940}}}) {
        SCOPED_TRACE(c.index);
        const RectTransform* cell = list.cells[static_cast<size_t>(c.index)];
        ExpectVec(cell->transform()->localPosition().xy(), c.centre);
        ExpectVec(cell->rect().size(), {100, 100});
    }
    // The list starts at the top.
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 1, 1e-4f);
    ExpectVec(list.InView(0), {-180, 240});

    // A hidden button takes no place; the grid closes up.
    list.cells[1]->gameObject()->SetActive(false);
    list.Layout();
    ExpectVec(list.cells[2]->transform()->localPosition().xy(), {-60, -60});
    EXPECT_NEAR(list.content->rect().height, 3000, 1e-3f);  // 99 cells still need 25 rows
}

TEST(GridLayout, StartCornerAxisAndFlexibleColumns) {
    UiScene ui;
    RectTransform* panel = ui.Add("Panel", ui.canvasRect, {.size = {330, 500}});
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(ui.Add("c", panel));
    struct Case {
        GridCorner corner;
        GridAxis axis;
        Vec2 second;  // centre of the second cell, in the panel's space
        Vec2 fifth;
    };
    // Flexible: three columns fit in 330 units; the block sits in the upper-left corner.
    const Case cases[] = {
        {GridCorner::UpperLeft, GridAxis::Horizontal, {-165 + 160, 200}, {-165 + 160, 90}},
        {GridCorner::LowerRight, GridAxis::Horizontal, {-165 + 160, 90}, {-165 + 160, 200}},
        {GridCorner::UpperLeft, GridAxis::Vertical, {-165 + 50, 90}, {-165 + 160, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.corner) * 10 + static_cast<int>(c.axis));
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        ui.Layout();
        ExpectVec(cells[1]->transform()->localPosition().xy(), c.second);
        ExpectVec(cells[4]->transform()->localPosition().xy(), c.fifth);
    }
    grid->startAxis = GridAxis::Horizontal;
    EXPECT_NEAR(grid->PreferredSize(0), 3 * 110 - 10, 1e-3f);  // ceil(sqrt(5)) columns
    EXPECT_NEAR(grid->PreferredSize(1), 2 * 110 - 10, 1e-3f);  // two rows at this width
}

TEST(ScrollRect, BringsACellIntoViewByNormalizedPositionOrByAnchoredPosition) {
    LevelList list;
    LayoutRebuilder::ForceRebuildLayoutImmediate(list.content);
    // Cell 37 (row 9) is 1140 below the content's top; 2400 of the 3000 are hidden.
    list.scroll->SetVerticalNormalizedPosition(0.65f);
    ExpectVec(list.InView(37), {-60, 0}, 0.02f);
    EXPECT_NEAR(list.content->anchoredPosition().y, 840, 0.02f);
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 0.65f, 1e-4f);

    // The way the menu snaps to a button: content y = a - b - half the view's height, where a
    // and b are the content's and the button's heights in the view's space.
    list.scroll->SetVerticalNormalizedPosition(1);
    const RectTransform* target = list.cells[37];
    const float a = list.content->transform()->localPosition().y;
    const float b =
        list.view->transform()->InverseTransformPoint(target->transform()->position()).y;
    list.content->SetAnchoredPosition(
        {list.content->anchoredPosition().x, a - b - 0.5f * list.view->rect().height});
    ExpectVec(list.InView(37), {-60, 0}, 0.02f);

    // Only what lies inside the view is drawn and touched.
    const auto drawn = CollectUiDrawList(list.scene);
    auto isDrawn = [&](int i) {
        for (const auto& d : drawn)
            if (d.graphic->gameObject() == list.cells[static_cast<size_t>(i)]->gameObject())
                return true;
        return false;
    };
    // The view holds five rows: rows 7 to 11 (cells 28 to 47).
    for (int i : {28, 37, 47}) EXPECT_TRUE(isDrawn(i)) << i;
    for (int i : {0, 27, 48, 99}) EXPECT_FALSE(isDrawn(i)) << i;
    const Vec2 onCell = list.ScreenOf(list.cells[37]);
    const auto hits = RaycastUi(list.scene, onCell);
    ASSERT_EQ(hits.size(), 2u);  // the cell over the view's own background
    EXPECT_EQ(hits[0].gameObject, list.cells[37]->gameObject());
    // Cell 25 lies just above the view, still on the canvas: the mask keeps it from the touch.
    EXPECT_TRUE(RaycastUi(list.scene, list.ScreenOf(list.cells[25])).empty());
}

TEST(ScrollRect, DragMovesTheContentAndInertiaCarriesItOn) {
    LevelList list;
    list.scene.time().SetFixedStep(1.0f / 60);
    list.scene.Advance(0.1f);
    const Vec2 start = list.ScreenOf(Vec3{0, 0, 0});
    list.scroll->BeginDrag(start);
    // Ten frames of a finger moving 25 px (20 canvas units) up each.
    for (int i = 1; i <= 10; ++i) {
        list.scroll->Drag(start + Vec2{0, 25.0f * i});
        list.scene.Tick(1.0f / 60);
    }
    EXPECT_NEAR(list.content->anchoredPosition().y, 200, 0.05f);
    EXPECT_GT(list.scroll->velocity().y, 600);  // about 1200 units a second
    list.scroll->EndDrag();
    list.scene.Advance(0.5f);
    const float afterHalfSecond = list.content->anchoredPosition().y;
    EXPECT_GT(afterHalfSecond, 400);
    list.scene.Advance(5);
    EXPECT_EQ(list.scroll->velocity().y, 0);
    const float rest = list.content->anchoredPosition().y;
    EXPECT_GT(rest, afterHalfSecond);
    EXPECT_LT(rest, 2400);
}

TEST(ScrollRect, ElasticEndsSpringBackAndClampedOnesHold) {
    for (ScrollMovementType type : {ScrollMovementType::Elastic, ScrollMovementType::Clamped}) {
        SCOPED_TRACE(static_cast<int>(type));
        LevelList list;
        list.scroll->movementType = type;
        list.scroll->inertia = false;
        list.scene.time().SetFixedStep(1.0f / 60);
        list.scene.Advance(0.1f);
        std::vector<Vec2> reported;
        list.scroll->onValueChanged.AddListener([&](Vec2 v) { reported.push_back(v); });
        // Pull the list down past its top by 250 units.
        const Vec2 start = list.ScreenOf(Vec3{0, 0, 0});
        list.scroll->BeginDrag(start);
        list.scroll->Drag(start - Vec2{0, 250 * 1.25f});
        const float pulled = list.content->anchoredPosition().y;
        if (type == ScrollMovementType::Elastic) {
            EXPECT_LT(pulled, 0);
            EXPECT_GT(pulled, -250);  // it follows less than the finger
        } else {
            EXPECT_NEAR(pulled, 0, 1e-3f);
        }
        list.scroll->EndDrag();
        list.scene.Advance(2);
        EXPECT_NEAR(list.content->anchoredPosition().y, 0, 0.5f);
        EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 1, 1e-3f);
        if (type == ScrollMovementType::Elastic) {
            EXPECT_FALSE(reported.empty());
        }

        // The wheel rolled towards the player shows what is below.
        list.scroll->Scroll({0, -3});
        EXPECT_NEAR(list.content->anchoredPosition().y, 60, 0.01f);
    }
}
