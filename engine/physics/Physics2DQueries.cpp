// Physics2D: point, circle and ray queries.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {

Collider2D* ColliderOf(b2Fixture* f) {
    // The fixture's user data holds its collider's address; callers skip a fixture where it is
    // null.
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

void AddUnique(std::vector<Collider2D*>& list, Collider2D* c) {
    // A collider may have several fixtures in reach but must be listed once.
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

// Every fixture whose box overlaps the query box.
template <class F>
class BoxQuery final : public b2QueryCallback {
public:
    explicit BoxQuery(F f) : _f(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        // Box2D has compared only bounding boxes here, so the callable makes the exact test.
        // Returning true continues the search.
        _f(fixture);
        return true;
    }

private:
    F _f;
};

template <class F>
class RayQuery final : public b2RayCastCallback {
public:
    explicit RayQuery(F f) : _f(std::move(f)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        // The returned number steers Box2D: -1 ignores the fixture, 0 ends the cast, a fraction
        // shortens the ray and 1 leaves it whole.
        return _f(fixture, point, normal, fraction);
    }

private:
    F _f;
};

}  // namespace

bool Physics2D::Passes(const Collider2D& c, int layerMask) const {
    if (!c.isSimulated()) return false;
    if (!LayerMask::Contains(layerMask, c.gameObject()->layer)) return false;
    return queriesHitTriggers || !c.isTrigger;
}

void Physics2D::SortForQueries(std::vector<Collider2D*>& list) const {
    std::stable_sort(list.begin(), list.end(), [](const Collider2D* a, const Collider2D* b) {
        const float za = a->transform()->position().z, zb = b->transform()->position().z;
        if (za != zb) return za < zb;
        // Serials settle equal depths, so the result does not depend on the order in which Box2D
        // found the fixtures. Serial 7 at z 1 still comes before serial 3 at z 2.
        return a->_serial < b->_serial;
    });
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
    SyncTransforms();
    std::vector<Collider2D*> found;
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return found;
    const b2Vec2 p(point.x, point.y);
    BoxQuery query([&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        // The cheap filters run before the shape test.
        if (c && Passes(*c, layerMask) && f->TestPoint(p)) AddUnique(found, c);
    });
    b2AABB box;
    // The box needs only to be big enough to find candidates; TestPoint decides, so the margin
    // does not widen the hit area.
    box.lowerBound = p - b2Vec2(1e-5f, 1e-5f);
    box.upperBound = p + b2Vec2(1e-5f, 1e-5f);
    _world->QueryAABB(&query, box);
    SortForQueries(found);
    return found;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
    // Zero, negative and NaN radii all become a point query.
    if (!(radius > 0)) return OverlapPointAll(center, layerMask);
    SyncTransforms();
    std::vector<Collider2D*> found;
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius))
        return found;
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = radius;
    // The circle's centre is already in world space, so it needs no transform of its own.
    b2Transform identity;
    identity.SetIdentity();
    BoxQuery query([&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!c || !Passes(*c, layerMask)) return;
        // Rejects what lies only in the corners of the box: for radius 1, a point at (0.9, 0.9)
        // from the centre is inside the box but about 1.27 away.
        if (b2TestOverlap(f->GetShape(), 0, &circle, 0, f->GetBody()->GetTransform(), identity))
            AddUnique(found, c);
    });
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    _world->QueryAABB(&query, box);
    SortForQueries(found);
    return found;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, int layerMask) {
    auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                int layerMask) {
    std::vector<RaycastHit2D> hits;
    // With unit length, distances along the ray are in world units.
    const Vec2 d = direction.Normalized();
    if (d.SqrLength() == 0 || !std::isfinite(origin.x) || !std::isfinite(origin.y) ||
        std::isnan(distance) || distance < 0)
        return hits;
    // The end point must be finite for Box2D, so an infinite distance is cut here.
    const float length = std::min(distance, MAX_RAY_DISTANCE);
    // Colliders around the origin either count as hit at once or are not hit at all (a ray from
    // inside a concave collider would otherwise hit its inner seams).
    const std::vector<Collider2D*> inside = OverlapPointAll(origin, layerMask);  // syncs
    // When this is off the colliders in `inside` are left out altogether, because the ray below
    // skips them either way.
    if (queriesStartInColliders)
        for (Collider2D* c : inside) hits.push_back({c, origin, -d, 0, 0});
    // Box2D does not accept a ray of no length; a distance of 0 can report only the colliders
    // around the origin.
    if (length > 0) {
        std::vector<RaycastHit2D> rayHits;
        RayQuery query([&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float t) {
            Collider2D* c = ColliderOf(f);
            if (!c || !Passes(*c, layerMask) ||
                std::find(inside.begin(), inside.end(), c) != inside.end())
                return -1.0f;  // ignore, go on
            // Box2D reports fixtures in no particular order, so each collider keeps its smallest
            // fraction. On a ray of length 10, hits at 0.6 and then 0.4 leave one hit at distance
            // 4.
            auto it = std::find_if(rayHits.begin(), rayHits.end(),
                                   [c](const RaycastHit2D& h) { return h.collider == c; });
            RaycastHit2D hit{c, {point.x, point.y}, {normal.x, normal.y}, t * length, t};
            if (it == rayHits.end())
                rayHits.push_back(hit);
            else if (t < it->fraction)
                *it = hit;
            // Returning t instead would shorten the ray and lose colliders farther along.
            return 1.0f;  // all of them
        });
        const b2Vec2 p1(origin.x, origin.y);
        const b2Vec2 p2(origin.x + d.x * length, origin.y + d.y * length);
        _world->RayCast(&query, p1, p2);
        std::vector<Collider2D*> order;
        for (const auto& h : rayHits) order.push_back(h.collider);
        SortForQueries(order);  // ties in distance: nearest the camera, then oldest
        std::stable_sort(rayHits.begin(), rayHits.end(),
                         [&order](const RaycastHit2D& a, const RaycastHit2D& b) {
                             // Fractions share one ray length, so comparing them compares
                             // distances. On a tie, the place in `order` decides.
                             if (a.fraction != b.fraction) return a.fraction < b.fraction;
                             return std::find(order.begin(), order.end(), a.collider) <
                                    std::find(order.begin(), order.end(), b.collider);
                         });
        // Hits at the origin are already in the list with distance 0, so appending keeps the whole
        // list nearest first.
        hits.insert(hits.end(), rayHits.begin(), rayHits.end());
    }
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    auto all = RaycastAll(origin, direction, distance, layerMask);
    // Takes the first of the full list, so the single query follows the same tie rules; a miss
    // gives a default hit.
    return all.empty() ? RaycastHit2D{} : all.front();
}

}  // namespace engine
