// The per-frame layout pass: it walks the interface only after the hierarchy changed, and on
// the frames between it still runs the fitters and groups, so fields changed in place show.
#include "UiTestSupport.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"

using namespace uitest;

TEST(LayoutPass, WalksTheInterfaceOnlyAfterTheHierarchyChanged) {
    UiScene ui;
    auto& system = ui.scene.System<UiSystem>();
    RectTransform* content =
        ui.Add("Content", ui.canvasRect,
               {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 1;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    RectTransform* first = ui.Add("First", content);
    RectTransform* second = ui.Add("Second", content);
    ui.Layout();
    EXPECT_NEAR(content->rect().height, 200, 1e-3f);

    // Nothing changed: no walk, and the layout stays.
    const std::uint64_t walks = system.layoutWalks();
    for (int i = 0; i < 3; ++i) ui.Layout();
    EXPECT_EQ(system.layoutWalks(), walks);
    EXPECT_NEAR(content->rect().height, 200, 1e-3f);

    // A field changed in place: the group and the fitter still follow, without a walk.
    grid->cellSize = {100, 150};
    ui.Layout();
    EXPECT_EQ(system.layoutWalks(), walks);
    EXPECT_NEAR(content->rect().height, 300, 1e-3f);
    EXPECT_NEAR(second->transform()->localPosition().y - first->transform()->localPosition().y,
                -150, 1e-3f);

    struct Case {
        const char* what;
        std::function<void()> change;
        float height;  // of the content after it
    };
    GameObject* hidden = nullptr;
    const Case cases[] = {
        {"a cell added", [&] { ui.Add("Third", content); }, 450},
        {"a cell hidden", [&] { second->gameObject()->SetActive(false); }, 300},
        {"a cell shown again", [&] { second->gameObject()->SetActive(true); }, 450},
        {"a cell moved out", [&] { first->transform()->SetParent(ui.canvasRect->transform()); },
         300},
        {"a hidden cell made",
         [&] {
             hidden = ui.Add("Hidden", content)->gameObject();
             hidden->SetActive(false);
         },
         300},
        {"the hidden cell shown", [&] { hidden->SetActive(true); }, 450},
        // Without its group the content has no preferred height.
        {"the group disabled", [&] { grid->SetEnabled(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t before = system.layoutWalks();
        c.change();
        ui.Layout();
        EXPECT_EQ(system.layoutWalks(), before + 1);
        EXPECT_NEAR(content->rect().height, c.height, 1e-3f);
        ui.Layout();
        EXPECT_EQ(system.layoutWalks(), before + 1);
    }
    // The disabled group no longer places its cells: a cell added now stays where it was put.
    RectTransform* late = ui.Add("Late", content, {.position = {7, 9}});
    ui.Layout();
    ExpectVec(late->anchoredPosition(), {7, 9});
}
