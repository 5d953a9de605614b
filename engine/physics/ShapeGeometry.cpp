/*
 * Does the 2D arithmetic behind collider shapes: it combines and inverts affine maps, cuts
 * outlines into convex pieces and turns a convex outline into a Box2D polygon. ConvexPieces drops
 * redundant points, makes the outline counter-clockwise and returns it whole if Box2D can take it,
 * or else as triangles cut off one by one. MakeBox2DPolygon welds and re-hulls an outline on its
 * own, so it does not depend on the winding or order of its input. Both rely on one sign rule: a
 * positive Cross is a left turn, and counter-clockwise area is positive.
 */
#include "engine/physics/ShapeGeometry.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

// (a, b) and (c, d) are where the unit x and y axes land, so their lengths are the two stretches:
// a=0, b=2, c=-3, d=0 gives max(2, 3) = 3.
float Affine2::MaxAxisScale() const {
    return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
}

Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine2 Affine2::Pose(Vec2 position, float radians) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, position.x, position.y};
}

Affine2 Affine2::InversePose() const {
    // Transpose of the rotation, translation brought back through it.
    Affine2 r{a, c, b, d, 0, 0};
    // Needs r's rotation part to be filled in already. For a pose turned 90 degrees at (3, 0) the
    // result has tx = 0, ty = 3, and it maps (3, 0) back to the origin.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

bool NearlyEqual(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Absolute below 1 and relative above it: values near 1000 may differ by 0.01.
        const float tolerance = 1e-5f * std::max({1.0f, std::fabs(a[i]), std::fabs(b[i])});
        // Written as a negated <= so that a NaN on either side counts as a difference.
        if (!(std::fabs(a[i] - b[i]) <= tolerance)) return false;
    }
    return true;
}

namespace {

// Twice the signed area of triangle o, a, b: positive when the path o, a, b turns left, zero when
// the points are in line.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vec2>& p) {
    float s = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return 0.5f * s;
}

float Extent(const std::vector<Vec2>& p) {
    float e = 0;
    for (Vec2 v : p) e = std::max({e, std::fabs(v.x), std::fabs(v.y)});
    // The floor keeps tolerances derived from the extent above zero when all points sit at the
    // origin.
    return std::max(e, 1e-6f);
}

// Drops repeated points and points on the line through their neighbours.
std::vector<Vec2> Clean(std::vector<Vec2> p) {
    const float scale = Extent(p);
    const float weld = 1e-5f * scale;
    // Removing a point gives its neighbours new neighbours, which can put earlier points in line,
    // so passes repeat until one removes nothing.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const size_t n = p.size();
            const Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
            const bool duplicate = Vec2::Distance(cur, next) <= weld;
            const float span = std::max(Vec2::Distance(prev, next), weld);
            // Cross equals span times the distance of cur from the line prev-next, so this tests
            // that distance against 1e-6 of the outline's extent. The floor on span covers prev
            // and next coinciding.
            const bool collinear = std::fabs(Cross(prev, cur, next)) <= 1e-6f * span * scale;
            if (duplicate || collinear) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // Cancels the loop's ++i so the point that slid into this slot is looked at too;
                // at i = 0 the unsigned value wraps round and back to 0.
                --i;
            }
        }
    }
    return p;
}

bool IsConvex(const std::vector<Vec2>& p) {  // counter-clockwise input
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) <= 0) return false;
    return true;
}

// Expects a, b, c counter-clockwise. Points on the border count as inside, so they also stop a
// corner from being an ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& outline,
                                            std::string* problem) {
    std::vector<std::vector<Vec2>> pieces;
    std::vector<Vec2> p = Clean(outline);
    if (p.size() < 3) return pieces;
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (IsConvex(p) && p.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
        pieces.push_back(std::move(p));
        return pieces;
    }
    // Ear clipping: cut off a convex corner whose triangle holds no other point, until three
    // remain.
    const float minArea = 1e-7f * Extent(p) * Extent(p);
    std::vector<Vec2> ring = p;
    size_t misses = 0;
    size_t i = 0;
    while (ring.size() > 3) {
        const size_t n = ring.size();
        // Each miss moves on by one corner and each cut resets the count, so more than n misses
        // means every corner of the current ring was tried.
        if (misses > n) {  // no ear anywhere: the outline crosses itself
            if (problem) *problem = "the outline crosses itself; part of it has no collider";
            return pieces;
        }
        const size_t ia = (i + n - 1) % n, ib = i % n, ic = (i + 1) % n;
        const Vec2 a = ring[ia], b = ring[ib], c = ring[ic];
        bool ear = Cross(a, b, c) > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            if (k == ia || k == ib || k == ic) continue;
            if (InTriangle(ring[k], a, b, c)) ear = false;
        }
        if (!ear) {
            ++misses;
            i = ib + 1;
            continue;
        }
        if (std::fabs(Cross(a, b, c)) * 0.5f > minArea) pieces.push_back({a, b, c});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ib));
        misses = 0;
        // The next point now sits at index ib; if the last one was erased, the modulo above wraps
        // to 0.
        i = ib;
    }
    if (std::fabs(SignedArea(ring)) > minArea) pieces.push_back(ring);
    return pieces;
}

bool MakeBox2DPolygon(const std::vector<Vec2>& convex, b2PolygonShape& out) {
    // Weld a little wider than Box2D does, then take the hull ourselves so that Box2D's own hull
    // and area checks cannot fail.
    const float weld = 0.6f * b2_linearSlop;
    std::vector<Vec2> pts;
    for (Vec2 v : convex) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
        bool unique = true;
        for (Vec2 u : pts)
            if (Vec2::Distance(u, v) < weld) unique = false;
        if (unique) pts.push_back(v);
    }
    if (pts.size() < 3) return false;
    // Sorting by x, then y, is what lets the two passes below build the hull as a lower and an
    // upper chain, counter-clockwise.
    std::sort(pts.begin(), pts.end(),
              [](Vec2 l, Vec2 r) { return l.x < r.x || (l.x == r.x && l.y < r.y); });
    std::vector<Vec2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // t marks the end of the finished lower chain, so the upper chain cannot pop points from it.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The upper chain ends on the starting point again; drop that repeat.
    hull.resize(k - 1);
    if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    const float area = SignedArea(hull);
    // Thin slivers: Box2D needs some area and some width for its contact manifolds.
    float perimeter = 0;
    for (size_t i = 0; i < hull.size(); ++i)
        perimeter += Vec2::Distance(hull[i], hull[(i + 1) % hull.size()]);
    // A strip of length 1 and small height h has area / perimeter of about h / 2, so it is refused
    // once h is under half of b2_linearSlop.
    if (area < 1e-6f || area / perimeter < 0.25f * b2_linearSlop) return false;
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < hull.size(); ++i) v[i].Set(hull[i].x, hull[i].y);
    out.Set(v, static_cast<int32>(hull.size()));
    return true;
}

}  // namespace engine::physics_detail
