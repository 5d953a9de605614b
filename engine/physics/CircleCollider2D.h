// A circle collider of `radius` around `offset`; the radius grows with the larger of the object's
// two scale factors.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
    KH_COMPONENT(CircleCollider2D, Collider2D)

public:
    float radius = 0.5f;

protected:
    void AppendShapeKey(std::vector<float>& key) const override;
    void BuildPieces(const physics_detail::Affine2& toBody,
                     std::vector<physics_detail::ShapePiece>& out) const override;
};

}  // namespace engine
