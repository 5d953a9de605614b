// Geometry the colliders share: a 2D affine map (collider space -> body space), and turning an
// outline into the convex pieces Box2D accepts. Engine-internal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

class b2PolygonShape;

namespace engine::physics_detail {

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The larger stretch of the two axes (how a circle's radius scales).
    float MaxAxisScale() const;
    // this after o: (this * o)(p) = this(o(p))
    Affine2 operator*(const Affine2& o) const;
    // Rotation by `radians` about the origin, then translation.
    static Affine2 Pose(Vec2 position, float radians);
    Affine2 InversePose() const;  // only for rigid poses (rotation + translation)
};

// A piece of a collider in its body's space: a circle, or a convex polygon of 3..8 points.
struct ShapePiece {
    bool circle = false;
    Vec2 center;
    float radius = 0;
    std::vector<Vec2> points;
};

// Whether two parameter lists are the same up to float noise (a rebuild is not worth it).
bool NearlyEqual(const std::vector<float>& a, const std::vector<float>& b);

// Splits a simple polygon (either winding, convex or not) into convex pieces of at most 8 points.
// Duplicate and collinear points are dropped first. A self-intersecting outline gets as many
// pieces as ear clipping finds and sets `problem`.
std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& outline, std::string* problem);

// Fills a Box2D polygon from a convex outline, or returns false when the outline is too small or
// too thin for Box2D to take (it would assert on it).
bool MakeBox2DPolygon(const std::vector<Vec2>& convex, b2PolygonShape& out);

}  // namespace engine::physics_detail
