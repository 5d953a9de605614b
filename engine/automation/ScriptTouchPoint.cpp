#include "engine/automation/ScriptTouchPoint.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The centre of what the pointer system hits on this object itself, if it has a shape.
std::optional<Vec3> ShapeCentre(const GameObject& o) {
    const float z = o.transform()->position().z;
    for (Collider2D* c : o.GetComponents<Collider2D>()) {
        if (!c->isActiveAndEnabled() || !c->isSimulated()) continue;
        const Vec3 centre = c->bounds().center;
        // A ring or an L-shape may not cover its own box centre; its origin may do better.
        if (!c->OverlapPoint(centre.xy()) && c->OverlapPoint(o.transform()->position().xy()))
            return o.transform()->position();
        return Vec3{centre.x, centre.y, z};
    }
    if (const Graphic* g = o.GetComponent<Graphic>(); g && g->isActiveAndEnabled())
        if (const RectTransform* r = o.GetComponent<RectTransform>()) {
            const Vec2 c = r->WorldRect().center();
            return Vec3{c.x, c.y, z};
        }
    for (const Renderer* r : o.GetComponents<Renderer>())
        if (r->isActiveAndEnabled())
            if (auto b = r->WorldBounds()) return Vec3{b->center().x, b->center().y, z};
    return std::nullopt;
}

std::optional<Vec3> ShapeCentreInChildren(const GameObject& o) {
    if (auto c = ShapeCentre(o)) return c;
    for (Transform* child : o.transform()->children())
        if (child->gameObject()->activeInHierarchy())
            if (auto c = ShapeCentreInChildren(*child->gameObject())) return c;
    return std::nullopt;
}
}  // namespace

Vec3 ScriptTouchPoint(const GameObject& object) {
    if (auto c = ShapeCentreInChildren(object)) return *c;
    return object.transform()->position();
}

}  // namespace engine
