/*
 * Keeps the scene's canvases and brings their layout up to date, either by walking each interface
 * tree or by replaying the steps of the last walk. RebuildLayout compares the hierarchy version
 * and the number of root canvases with those of that walk: if both match it replays _steps,
 * otherwise LayoutTree goes through each tree, parent before children, and records the steps anew.
 * On both paths a canvas is fitted to its camera before anything below it is laid out.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/ComponentQuery.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiSystem::Register(Canvas* canvas) {
    if (std::none_of(_canvases.begin(), _canvases.end(),
                     [canvas](const auto& r) { return r.get() == canvas; }))
        _canvases.emplace_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    // Entries whose canvas no longer exists are dropped in the same pass.
    std::erase_if(_canvases, [canvas](const Ref<Canvas>& r) { return !r || r.get() == canvas; });
}

namespace {
// Sibling indices from the scene root down: comparing them gives hierarchy order.
std::vector<int> HierarchyPath(const Transform* t) {
    std::vector<int> path;
    for (; t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}
}  // namespace

std::vector<Canvas*> UiSystem::RootCanvases() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> path;
    };
    std::vector<Entry> entries;
    for (const auto& ref : _canvases) {
        Canvas* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // The path is built once per canvas here, so the sort does not climb the tree again at
        // each comparison.
        entries.push_back({c, HierarchyPath(c->transform())});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        // Vectors compare element by element: {0, 3} comes before {1}, and a parent {1} before its
        // child {1, 0}.
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    for (auto& e : entries) out.push_back(e.canvas);
    return out;
}

void UiSystem::RebuildLayout() {
    const std::uint64_t version = scene().hierarchyVersion();
    const std::vector<Canvas*> canvases = RootCanvases();
    if (version == _walkedVersion && canvases.size() == _walkedCanvases) {
        for (Canvas* c : canvases) c->FitToCamera();
        for (const LayoutStep& step : _steps) {
            Component* c = step.component.get();
            // The steps outlive the walk, so a component may be gone or its object inactive by
            // now.
            if (!c || !c->gameObject()->activeInHierarchy()) continue;
            // The casts rely on LayoutTree having stored each kind together with a component of
            // that type.
            switch (step.kind) {
                case LayoutStep::Kind::AspectFitter:
                    if (auto* f = static_cast<AspectRatioFitter*>(c); f->enabled()) f->SetLayout();
                    break;
                case LayoutStep::Kind::SizeFitter:
                    if (auto* f = static_cast<ContentSizeFitter*>(c); f->enabled()) f->SetLayout();
                    break;
                case LayoutStep::Kind::Group:
                    if (auto* g = static_cast<LayoutGroup*>(c); g->enabled()) g->SetLayout();
                    break;
            }
        }
        return;
    }
    ++_layoutWalks;
    std::vector<LayoutStep> steps;
    for (Canvas* c : canvases) {
        c->FitToCamera();
        LayoutTree(*c->transform(), &steps);
    }
    _steps = std::move(steps);
    // What the walk itself changed in the hierarchy is walked again next time.
    _walkedVersion = version;
    _walkedCanvases = canvases.size();
}

void UiSystem::RebuildLayout(RectTransform& root) {
    // With no list to fill, this partial pass leaves _steps and the walked version as the last
    // full walk set them.
    LayoutTree(*root.transform(), nullptr);
}

void UiSystem::LayoutTree(Transform& node, std::vector<LayoutStep>* steps) {
    GameObject& o = *node.gameObject();
    // The whole subtree is skipped and none of its steps are recorded, so showing it later has to
    // change the hierarchy version for a new walk to find it.
    if (!o.activeInHierarchy()) return;
    if (auto* rt = FindComponent<RectTransform>(o)) {
        rt->UpdateSelf();
        // Own size first (fitters), then the children's places (groups), then the children.
        if (o.components().size() > 2) {  // more than the transform and the rectangle
            using Kind = LayoutStep::Kind;
            auto note = [steps](Component* c, Kind kind) {
                if (steps) steps->push_back({Ref<Component>(c), kind});
            };
            // Three separate passes make the order independent of how the components are listed: a
            // group listed before a size fitter still runs after it. Disabled components are noted
            // too, and the replay checks enabled() again.
            for (const auto& c : o.components())
                if (auto* f = ComponentAs<AspectRatioFitter>(c.get())) {
                    note(f, Kind::AspectFitter);
                    if (f->enabled()) f->SetLayout();
                }
            for (const auto& c : o.components())
                if (auto* f = ComponentAs<ContentSizeFitter>(c.get())) {
                    note(f, Kind::SizeFitter);
                    if (f->enabled()) f->SetLayout();
                }
            for (const auto& c : o.components())
                if (auto* g = ComponentAs<LayoutGroup>(c.get())) {
                    note(g, Kind::Group);
                    if (g->enabled()) g->SetLayout();
                }
        }
    }
    // Children are visited even when this node has no rectangle of its own.
    for (Transform* child : node.children()) LayoutTree(*child, steps);
}

}  // namespace engine
