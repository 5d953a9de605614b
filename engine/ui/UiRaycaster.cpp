/*
 * Finds the graphics under a screen point by walking the collected elements from last drawn to
 * first, so the hits come out topmost first.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"

namespace engine {

std::vector<UiRaycastHit> RaycastUi(Scene& scene, Vec2 screenPoint) {
    const UiTree tree = CollectUiTree(scene);
    std::vector<UiRaycastHit> hits;
    const Canvas* lastCanvas = nullptr;
    Vec3 world;
    bool haveCamera = false;
    // The index is signed so that the loop can end at -1, which is also where an empty tree
    // starts.
    for (int i = static_cast<int>(tree.elements.size()) - 1; i >= 0; --i) {
        const UiElement& e = tree.elements[static_cast<size_t>(i)];
        // The world point is recomputed only when the canvas changes; elements of a canvas without
        // a camera are skipped.
        if (e.canvas != lastCanvas) {
            lastCanvas = e.canvas;
            const Camera* cam = e.canvas->camera();
            haveCamera = cam != nullptr;
            if (cam)
                world = cam->ScreenToWorldPoint(
                    {screenPoint.x, screenPoint.y, e.canvas->planeDistance});
        }
        if (!haveCamera || !e.blocksRaycasts || !e.graphic->raycastTarget) continue;
        if (e.clipped && !e.clip.Contains(world.xy())) continue;
        if (!e.graphic->Raycast(world)) continue;
        hits.push_back({e.graphic, e.graphic->gameObject(), e.canvas, world, i});
    }
    return hits;
}

}  // namespace engine
