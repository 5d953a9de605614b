/*
 * Gathers a scene's drawable renderers and sorts them into drawing order. CollectDrawList sends a
 * Collector depth-first from each root; it filters the renderers and gives each one kept a key,
 * which DrawsBefore then compares. Sequence numbers are unique within a walk, so equal layers,
 * orders and depths still sort predictably although std::sort is not stable.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentQuery.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace engine {

bool DrawsBefore(const DrawKey& a, const DrawKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.sequence < b.sequence;
}

namespace {

struct Collector {
    const SortingLayers& layers;
    const Camera* camera;
    Rect view;
    std::vector<DrawEntry>& out;
    int sequence = 0;

    void Visit(const GameObject& o) {
        if (!o.activeInHierarchy()) return;
        // The range test comes first because shifting by a negative count or by 32 and more is
        // undefined. A mask of 5 shows layers 0 and 2.
        const bool layerShown =
            !camera || (o.layer >= 0 && o.layer < 32 && (camera->cullingMask >> o.layer) & 1);
        for (const auto& c : o.components()) {
            auto* r = ComponentAs<Renderer>(c.get());
            if (!r) continue;
            // Numbered before the filters, so hiding or culling a renderer does not renumber those
            // after it.
            const int seq = sequence++;
            if (!layerShown || !r->enabled() || !r->HasContent()) continue;
            if (camera) {
                // Renderers without known bounds are kept, since they cannot be shown to lie
                // outside the view.
                if (auto bounds = r->WorldBounds(); bounds && !bounds->Overlaps(view)) continue;
            }
            out.push_back({r,
                           {layers.IndexOf(r->sortingLayer), r->sortingOrder,
                            o.transform()->position().z, seq}});
        }
        // Children are visited even when this object's layer is hidden, as each is tested on its
        // own layer.
        for (const Transform* child : o.transform()->children()) Visit(*child->gameObject());
    }
};

}  // namespace

std::vector<DrawEntry> CollectDrawList(Scene& scene, const Camera* camera) {
    std::vector<DrawEntry> out;
    Collector collector{scene.System<SortingLayers>(), camera, camera ? camera->ViewRect() : Rect{},
                        out};
    for (const Transform* root : scene.roots()) collector.Visit(*root->gameObject());
    std::sort(out.begin(), out.end(),
              [](const DrawEntry& a, const DrawEntry& b) { return DrawsBefore(a.key, b.key); });
    return out;
}

}  // namespace engine
