/*
 * Carries the outline into the body's space and cuts it into convex pieces, and adds the raw
 * points to the key so that editing one gets the fixtures rebuilt.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

KH_REGISTER(PolygonCollider2D) {
    type.Field("points", &PolygonCollider2D::points);
}

void PolygonCollider2D::AppendShapeKey(std::vector<float>& key) const {
    for (Vec2 p : points) {
        key.push_back(p.x);
        key.push_back(p.y);
    }
}

void PolygonCollider2D::BuildPieces(const physics_detail::Affine2& toBody,
                                    std::vector<physics_detail::ShapePiece>& out) const {
    std::vector<Vec2> outline;
    outline.reserve(points.size());
    // The offset is added before the transform, so it scales and turns with the object: (1, 0)
    // under a scale of 2 shifts the outline by 2.
    for (Vec2 p : points) outline.push_back(toBody.Apply(p + offset));
    std::string problem;
    for (auto& convex : physics_detail::ConvexPieces(outline, &problem)) {
        physics_detail::ShapePiece piece;
        piece.points = std::move(convex);
        out.push_back(std::move(piece));
    }
    if (!problem.empty())
        Log::WarningOnce("PolygonCollider2D on \"" + transform()->path() + "\": " + problem);
}

}  // namespace engine
