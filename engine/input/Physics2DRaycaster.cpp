/*
 * Turns a screen position into a sorted list of the 2D colliders under it. Raycast picks a camera,
 * converts the point to world space, asks Physics2D for the overlapping colliders and builds one
 * hit for each. The hits are sorted front to back with the hierarchy path as the last tie-breaker,
 * then numbered and appended, so results already in the list stay in place.
 */
#include "engine/input/Physics2DRaycaster.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace engine {

KH_REGISTER(Physics2DRaycaster) {
    type.Field("eventMask", &Physics2DRaycaster::eventMask);
    type.Field("camera", &Physics2DRaycaster::camera);
}

namespace {

// The place of an object in hierarchy order: its root's index, then each sibling index.
std::vector<int> HierarchyPath(const Scene& scene, const Transform* t) {
    std::vector<int> path;
    // Walks from the object up to its root, then reverses: sibling 3 under sibling 0 under root 2
    // gives 3, 0, 2, returned as {2, 0, 3}.
    for (; t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
    const auto& roots = scene.roots();
    path.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), t) - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

struct Hit {
    RaycastResult result;
    std::vector<int> path;
};

}  // namespace

Camera* Physics2DRaycaster::eventCamera() const {
    // An assigned camera is taken without an enabled check, unlike the one on the same object.
    if (Camera* c = camera.get()) return c;
    if (Camera* own = GetComponent<Camera>(); own && own->isActiveAndEnabled()) return own;
    return Camera::main(scene());
}

void Physics2DRaycaster::Raycast(const PointerEventData& eventData,
                                 std::vector<RaycastResult>& resultAppendList) {
    const Camera* cam = eventCamera();
    if (!cam) return;
    const Vec2 p = eventData.position;
    // Only what is on the screen can be touched.
    if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(cam->pixelWidth()) ||
        p.y > static_cast<float>(cam->pixelHeight()))
        return;
    const Vec3 world = cam->ScreenToWorldPoint({p.x, p.y, 0});
    // Both masks must have the layer's bit: 0b0110 and 0b0011 leave 0b0010, so only layer 1 is
    // tested.
    const int mask = cam->cullingMask & eventMask;
    const SortingLayers& layers = scene().System<SortingLayers>();

    std::vector<Hit> hits;
    for (Collider2D* c : scene().System<Physics2D>().OverlapPointAll(world.xy(), mask)) {
        GameObject* o = c->gameObject();
        const Renderer* r = o->GetComponent<Renderer>();
        Hit h;
        h.result.gameObject = o;
        h.result.module = this;
        h.result.sortingLayer = layers.IndexOf(r ? std::string_view(r->sortingLayer) : "");
        h.result.sortingOrder = r ? r->sortingOrder : 0;
        const Vec3 at = o->transform()->position();
        h.result.distance = cam->WorldToScreenPoint(at).z;
        // The point test is flat, so depth comes from the object's own z, with x and y from the
        // pointer.
        h.result.worldPosition = {world.x, world.y, at.z};
        h.result.worldNormal = {0, 0, -1};
        h.result.screenPosition = p;
        h.path = HierarchyPath(scene(), o->transform());
        hits.push_back(std::move(h));
    }
    // Drawing order backwards; the index carries the hierarchy part to the event system's sort.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        const RaycastResult &x = a.result, &y = b.result;
        if (x.sortingLayer != y.sortingLayer) return x.sortingLayer > y.sortingLayer;
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder > y.sortingOrder;
        if (x.distance != y.distance) return x.distance < y.distance;
        // Vectors compare element by element and a longer one beats its own prefix, so child {2,
        // 0, 3} comes before parent {2, 0}.
        return a.path > b.path;
    });
    for (size_t i = 0; i < hits.size(); ++i) {
        hits[i].result.index = static_cast<float>(i);
        resultAppendList.push_back(hits[i].result);
    }
}

}  // namespace engine
