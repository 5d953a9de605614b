/*
 * Enters a collider into its scene's physics while it is enabled and answers point, bounds and
 * touch queries. The geometric queries first have the physics sync transforms, then read the Box2D
 * fixtures; IsTouching asks the physics directly.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"

namespace engine {

KH_REGISTER(Collider2D) {
    type.Field("isTrigger", &Collider2D::isTrigger);
    type.Field("offset", &Collider2D::offset);
    type.Field("friction", &Collider2D::friction);
    type.Field("bounciness", &Collider2D::bounciness);
}

Collider2D::~Collider2D() {
    // Null when the collider is not registered, so there is nothing to undo.
    if (_physics) _physics->Unregister(this);
}

void Collider2D::OnEnable() {
    scene().System<Physics2D>().Register(this);
}

void Collider2D::OnDisable() {
    if (_physics) _physics->Unregister(this);
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!_physics) return false;
    _physics->SyncTransforms();
    const b2Vec2 p(point.x, point.y);
    // One fixture containing the point is enough; with no fixtures the answer is false.
    return std::any_of(_fixtures.begin(), _fixtures.end(),
                       [&p](const b2Fixture* f) { return f->TestPoint(p); });
}

Bounds Collider2D::bounds() const {
    if (_physics) _physics->SyncTransforms();
    const Vec3 at = transform()->position();
    // Tested after the sync, and before _body is used below.
    if (_fixtures.empty()) return {at, {}};
    const b2Transform& xf = _body->GetTransform();
    // Inverted limits, so the first point added sets both corners.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    auto add = [&](b2Vec2 p, float r) {
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    };
    for (const b2Fixture* f : _fixtures) {
        const b2Shape* s = f->GetShape();
        if (s->GetType() == b2Shape::e_circle) {
            const auto* circle = static_cast<const b2CircleShape*>(s);
            // A world centre at x = 2 with radius 0.5 spans 1.5 to 2.5.
            add(b2Mul(xf, circle->m_p), circle->m_radius);
        } else if (s->GetType() == b2Shape::e_polygon) {
            const auto* polygon = static_cast<const b2PolygonShape*>(s);
            // Only the corners count; Box2D's thin polygon skin is left out by the 0.
            for (int i = 0; i < polygon->m_count; ++i) add(b2Mul(xf, polygon->m_vertices[i]), 0);
        }
    }
    Bounds b;
    b.SetMinMax({lo.x, lo.y, at.z}, {hi.x, hi.y, at.z});
    return b;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return _physics && _physics->IsTouching(this, other);
}

}  // namespace engine
