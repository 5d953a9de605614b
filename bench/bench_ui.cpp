// Cost of the per-frame interface work (layout, draw list, touch hit test) on the level-select
// list of 100 buttons, and of sorting the world's renderers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// The fixture shared by the three interface benchmarks. Each builds its own before its loop
// starts, so creating the roughly 300 objects stays out of the timing. The constructor parents
// scroll view, content and buttons in that order, since each level is sized from the one above it.
struct Menu {
    Scene scene;
    Camera* camera = nullptr;
    Menu() {
        GameObject* cam = scene.CreateObject("Main Camera");
        cam->tag = Camera::MAIN_CAMERA_TAG;
        cam->transform()->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        GameObject* root = scene.CreateObject("Interface");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        GameObject* view = scene.CreateObject("LevelScroll", root->transform());
        auto* vrt = view->AddComponent<RectTransform>();
        // Four columns need 4 * 100 + 3 * 20 = 460 units, which fit the width of 500. The height
        // of 600 holds five rows, 5 * 100 + 4 * 20 = 580, so most of the 25 rows overflow the
        // view.
        vrt->SetSizeDelta({500, 600});
        view->AddComponent<RectMask2D>();
        GameObject* content = scene.CreateObject("Content", view->transform());
        auto* crt = content->AddComponent<RectTransform>();
        // Both anchors lie on the parent's top edge and span its width, so a zero size delta gives
        // the content the view's full 500 units. With the pivot on that same edge, added height
        // extends downwards.
        crt->SetAnchors({0, 1}, {1, 1});
        crt->SetPivot({0.5f, 1});
        crt->SetSizeDelta({0, 0});
        auto* grid = content->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 100};
        grid->spacing = {20, 20};
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 4;
        // The height comes from the grid: 25 rows make 25 * 100 + 24 * 20 = 2980 units before any
        // padding. Changing the button count or the columns changes it without further edits here.
        content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        view->AddComponent<ScrollRect>()->content = crt;
        for (int i = 0; i < 100; ++i) {
            GameObject* b =
                scene.CreateObject("Level" + std::to_string(i + 1), content->transform());
            // No size is set because the grid gives each button its 100 x 100 cell.
            b->AddComponent<RectTransform>();
            b->AddComponent<Image>();
            GameObject* label = scene.CreateObject("Text", b->transform());
            auto* lrt = label->AddComponent<RectTransform>();
            // Anchors on opposite corners with a zero size delta make the label exactly as large
            // as its button.
            lrt->SetAnchors({0, 0}, {1, 1});
            lrt->SetSizeDelta({0, 0});
            label->AddComponent<Text>()->text = std::to_string(i + 1);
            GameObject* flag = scene.CreateObject("Flag", b->transform());
            flag->AddComponent<RectTransform>()->SetSizeDelta({30, 30});
            flag->AddComponent<Image>();
        }
        // The draw list and raycast loops never call RebuildLayout themselves, so the list is laid
        // out once here.
        scene.System<UiSystem>().RebuildLayout();
    }
};

void BM_UiLayoutOfTheLevelList(benchmark::State& state) {
    Menu menu;
    // Nothing changes between iterations, so this times rebuilding a list that is already laid
    // out.
    for (auto _ : state) menu.scene.System<UiSystem>().RebuildLayout();
}
BENCHMARK(BM_UiLayoutOfTheLevelList);

void BM_UiDrawListOfTheLevelList(benchmark::State& state) {
    Menu menu;
    for (auto _ : state) benchmark::DoNotOptimize(CollectUiDrawList(menu.scene));
}
BENCHMARK(BM_UiDrawListOfTheLevelList);

void BM_UiRaycastOnTheLevelList(benchmark::State& state) {
    Menu menu;
    for (auto _ : state) benchmark::DoNotOptimize(RaycastUi(menu.scene, {360, 640}));
}
BENCHMARK(BM_UiRaycastOnTheLevelList);

void BM_WorldDrawListSorted(benchmark::State& state) {
    Scene scene;
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    auto sprite = std::make_shared<Sprite>("s.svg", "s.svg", Vec2{100, 100});
    const int n = static_cast<int>(state.range(0));
    Transform* holder = scene.CreateObject("Level")->transform();
    for (int i = 0; i < n; ++i) {
        GameObject* o = scene.CreateObject("Part", holder);
        // Position and sorting order cycle with different periods, so creation order is not draw
        // order. For example, i = 16 gives position (-1, 3, 1) and sorting order 1.
        o->transform()->SetLocalPosition({static_cast<float>(i % 7) - 3,
                                          static_cast<float>(i % 9) - 4,
                                          static_cast<float>(i % 5)});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->sortingOrder = i % 3;
    }
    for (auto _ : state) benchmark::DoNotOptimize(CollectDrawList(scene, camera));
    // Counting renderers rather than passes makes the rates for 200 and 1000 directly comparable.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WorldDrawListSorted)->Arg(200)->Arg(1000);

}  // namespace
