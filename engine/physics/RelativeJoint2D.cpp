/*
 * Wraps Box2D's motor joint: creation measures or accepts an offset between the two bodies, and
 * ApplySettings then keeps the live joint in step with the fields.
 */
#include "engine/physics/RelativeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/SaneValues.h"

namespace engine {

KH_REGISTER(RelativeJoint2D) {
    type.Field("maxForce", &RelativeJoint2D::maxForce);
    type.Field("maxTorque", &RelativeJoint2D::maxTorque);
    type.Field("correctionScale", &RelativeJoint2D::correctionScale);
    type.Field("autoConfigureOffset", &RelativeJoint2D::autoConfigureOffset);
    type.Field("linearOffset", &RelativeJoint2D::linearOffset);
    type.Field("angularOffset", &RelativeJoint2D::angularOffset);
}

// Adds nothing because ApplySettings can change these values on a live joint;
// `autoConfigureOffset` matters only at creation, so toggling it later has no effect until the
// joint is made again.
void RelativeJoint2D::AppendBuildKey(std::vector<float>& key) const {
    (void)key;
}

b2Joint* RelativeJoint2D::CreateJoint(b2World& world, b2Body* self, b2Body* other) {
    b2MotorJointDef def;
    def.Initialize(other, self);  // offsets as the bodies stand now
    if (autoConfigureOffset) {
        // The measured offset must be written to the fields, since ApplySettings runs right after
        // creation and would otherwise replace it with their old values.
        linearOffset = {def.linearOffset.x, def.linearOffset.y};
        angularOffset = def.angularOffset * RAD2DEG;
    }
    def.collideConnected = enableCollision;
    return world.CreateJoint(&def);
}

void RelativeJoint2D::ApplySettings(b2Joint& joint) {
    auto& j = static_cast<b2MotorJoint&>(joint);
    j.SetMaxForce(physics_detail::NonNegative(maxForce));
    j.SetMaxTorque(physics_detail::NonNegative(maxTorque));
    j.SetCorrectionFactor(physics_detail::Sane(correctionScale, 0, 1, 0.3f));
    const b2Vec2 offset(linearOffset.x, linearOffset.y);
    if (offset.IsValid() && !(j.GetLinearOffset() == offset)) j.SetLinearOffset(offset);
    const float angle = angularOffset * DEG2RAD;
    if (std::isfinite(angle) && j.GetAngularOffset() != angle) j.SetAngularOffset(angle);
}

}  // namespace engine
