/*
 * Flattens the active interface into one list of graphics and one of selectables. CollectUiTree
 * brings the layout up to date, then Walk goes down from each root canvas, adding an object's own
 * components before those of its children. Opacity, touch blocking and clipping travel down in a
 * State passed by value, so what one branch changes does not reach its siblings.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/Scene.h"
#include "engine/render/ComponentQuery.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

struct State {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

void Walk(const GameObject& o, State s, Canvas* canvas, UiTree& out) {
    if (!o.activeInHierarchy()) return;
    bool ignoreParents = false;
    float alpha = 1;
    bool blocks = true;
    for (const auto& c : o.components()) {
        if (auto* g = ComponentAs<CanvasGroup>(static_cast<const Component*>(c.get()));
            g && g->enabled()) {
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
            ignoreParents = ignoreParents || g->ignoreParentGroups;
        }
    }
    // With an inherited alpha of 0.5 and a group of 0.5 here the result is 0.25; if the group
    // ignores its parents it is 0.5.
    s.alpha = ignoreParents ? alpha : s.alpha * alpha;
    s.blocks = ignoreParents ? blocks : s.blocks && blocks;
    if (auto* mask = FindComponent<RectMask2D>(o); mask && mask->enabled()) {
        if (auto* rt = FindComponent<RectTransform>(o)) {
            const Rect r = rt->WorldRect();
            // Nested masks narrow the area to their overlap, while the first one has nothing to
            // intersect with and sets it. This runs before the components are listed, so the
            // mask's own object is clipped too.
            s.clip = s.clipped ? Rect::Intersect(s.clip, r) : r;
            s.clipped = true;
        }
    }
    for (const auto& c : o.components()) {
        if (auto* g = ComponentAs<Graphic>(c.get()); g && g->enabled())
            out.elements.push_back({g, canvas, s.alpha, s.blocks, s.clipped, s.clip});
        else if (auto* sel = ComponentAs<Selectable>(c.get()); sel && sel->enabled())
            out.selectables.push_back(sel);
    }
    for (const Transform* child : o.transform()->children())
        Walk(*child->gameObject(), s, canvas, out);
}

}  // namespace

UiTree CollectUiTree(Scene& scene) {
    auto& ui = scene.System<UiSystem>();
    ui.RebuildLayout();
    UiTree tree;
    for (Canvas* canvas : ui.RootCanvases()) {
        // Groups above the canvas count too.
        State s;
        // Starts at the parent because Walk applies the canvas object's own groups; starting at
        // the canvas would count them twice.
        if (const Transform* p = canvas->transform()->parent()) {
            s.alpha = CanvasGroup::AlphaOf(*p->gameObject());
            s.blocks = CanvasGroup::BlocksRaycastsOf(*p->gameObject());
        }
        Walk(*canvas->gameObject(), s, canvas, tree);
    }
    return tree;
}

}  // namespace engine
