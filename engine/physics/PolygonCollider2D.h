// A polygon collider: one closed outline of `points` (object-local, shifted by `offset`), convex or
// not, in either winding. Concave outlines are split into convex pieces for the physics.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
    KH_COMPONENT(PolygonCollider2D, Collider2D)

public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

protected:
    void AppendShapeKey(std::vector<float>& key) const override;
    void BuildPieces(const physics_detail::Affine2& toBody,
                     std::vector<physics_detail::ShapePiece>& out) const override;
};

}  // namespace engine
