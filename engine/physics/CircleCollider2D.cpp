/*
 * Describes a circle to the physics as one round piece in body space, with its radius as the
 * change key.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/physics/ShapeGeometry.h"

namespace engine {

KH_REGISTER(CircleCollider2D) {
    type.Field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::AppendShapeKey(std::vector<float>& key) const {
    key.push_back(radius);
}

void CircleCollider2D::BuildPieces(const physics_detail::Affine2& toBody,
                                   std::vector<physics_detail::ShapePiece>& out) const {
    physics_detail::ShapePiece piece;
    piece.circle = true;
    piece.center = toBody.Apply(offset);
    // Uneven scale does not make an ellipse: radius 0.5 under scales 2 and 3 becomes 1.5.
    piece.radius = std::fabs(radius) * toBody.MaxAxisScale();
    out.push_back(std::move(piece));
}

}  // namespace engine
