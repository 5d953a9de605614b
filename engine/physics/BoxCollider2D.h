// A rectangle collider: `size` centred on `offset`, in the object's local space.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
    KH_COMPONENT(BoxCollider2D, Collider2D)

public:
    Vec2 size{1, 1};

protected:
    void AppendShapeKey(std::vector<float>& key) const override;
    void BuildPieces(const physics_detail::Affine2& toBody,
                     std::vector<physics_detail::ShapePiece>& out) const override;
};

}  // namespace engine
