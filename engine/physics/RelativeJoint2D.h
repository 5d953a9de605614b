// Holds this body at an offset (position and angle) from the connected body, or from the world's
// origin without one, with a force and a torque that never exceed their maximums: a body that
// follows a dragged handle this way stops at walls instead of passing through them.
#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

class RelativeJoint2D final : public Joint2D {
    KH_COMPONENT(RelativeJoint2D, Joint2D)

public:
    float maxForce = 10000.0f;   // newtons
    float maxTorque = 10000.0f;  // newton-metres
    // How much of the remaining offset error is corrected per step, 0..1.
    float correctionScale = 0.3f;
    // When the joint is made: keep the offset the bodies have now.
    bool autoConfigureOffset = true;
    Vec2 linearOffset;        // this body's position relative to the connected one, in its frame
    float angularOffset = 0;  // degrees

protected:
    void AppendBuildKey(std::vector<float>& key) const override;
    b2Joint* CreateJoint(b2World& world, b2Body* self, b2Body* other) override;
    void ApplySettings(b2Joint& joint) override;
};

}  // namespace engine
