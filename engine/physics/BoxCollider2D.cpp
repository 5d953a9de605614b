/*
 * Describes a rectangle to the physics as one four-cornered piece in body space, with its size as
 * the key for change detection.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/physics/ShapeGeometry.h"

namespace engine {

KH_REGISTER(BoxCollider2D) {
    type.Field("size", &BoxCollider2D::size);
}

void BoxCollider2D::AppendShapeKey(std::vector<float>& key) const {
    key.push_back(size.x);
    key.push_back(size.y);
}

void BoxCollider2D::BuildPieces(const physics_detail::Affine2& toBody,
                                std::vector<physics_detail::ShapePiece>& out) const {
    // The absolute value keeps the corner order counter-clockwise before mapping: size (-2, 1)
    // gives hx 1 and hy 0.5.
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    physics_detail::ShapePiece piece;
    for (Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}})
        piece.points.push_back(toBody.Apply(corner + offset));
    out.push_back(std::move(piece));
}

}  // namespace engine
