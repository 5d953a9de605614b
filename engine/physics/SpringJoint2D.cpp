/*
 * Builds a Box2D distance joint between two anchors and tunes it as a spring or a rigid rod.
 * CreateJoint fixes the anchors and may write the measured connected anchor and distance back into
 * the public fields; ApplySettings then passes distance, frequency and damping to an existing
 * joint without rebuilding it.
 */
#include "engine/physics/SpringJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>

#include "engine/physics/SaneValues.h"

namespace engine {

KH_REGISTER(SpringJoint2D) {
    type.Field("anchor", &SpringJoint2D::anchor);
    type.Field("connectedAnchor", &SpringJoint2D::connectedAnchor);
    type.Field("autoConfigureConnectedAnchor", &SpringJoint2D::autoConfigureConnectedAnchor);
    type.Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance);
    type.Field("distance", &SpringJoint2D::distance);
    type.Field("frequency", &SpringJoint2D::frequency);
    type.Field("dampingRatio", &SpringJoint2D::dampingRatio);
}

// Lists the anchors, which are fixed when the joint is created; distance, frequency and damping
// are left out because ApplySettings can change them in place.
void SpringJoint2D::AppendBuildKey(std::vector<float>& key) const {
    key.insert(key.end(), {anchor.x, anchor.y, connectedAnchor.x, connectedAnchor.y});
}

b2Joint* SpringJoint2D::CreateJoint(b2World& world, b2Body* self, b2Body* other) {
    const Vec2 a = LocalToWorld(anchor);
    // Must come before the distance is measured, since b is derived from connectedAnchor.
    if (autoConfigureConnectedAnchor) connectedAnchor = WorldToConnected(a);
    const Vec2 b = ConnectedToWorld(connectedAnchor);
    if (autoConfigureDistance) distance = Vec2::Distance(a, b);
    b2DistanceJointDef def;
    def.bodyA = other;
    def.bodyB = self;
    def.localAnchorA = other->GetLocalPoint(b2Vec2(b.x, b.y));
    def.localAnchorB = self->GetLocalPoint(b2Vec2(a.x, a.y));
    def.length = physics_detail::NonNegative(distance);
    def.collideConnected = enableCollision;
    return world.CreateJoint(&def);
}

void SpringJoint2D::ApplySettings(b2Joint& joint) {
    auto& j = static_cast<b2DistanceJoint&>(joint);
    // Keep the returned length: Box2D raises very short ones to its slop, and the rod limits below
    // must match what it really uses.
    const float length = j.SetLength(physics_detail::NonNegative(distance));
    // Box2D clamps each limit against the other: open both before closing them on the length.
    j.SetMinLength(0);
    j.SetMaxLength(FLT_MAX);
    // Zero, negative, NaN and infinite frequencies all end up here, so the raw frequency used
    // further down is finite and positive.
    if (!(physics_detail::NonNegative(frequency) > 0)) {  // rigid rod
        j.SetMinLength(length);
        j.SetMaxLength(length);
        j.SetStiffness(0);
        j.SetDamping(0);
        return;
    }
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, frequency, physics_detail::NonNegative(dampingRatio),
                      j.GetBodyA(), j.GetBodyB());
    j.SetStiffness(stiffness);
    j.SetDamping(damping);
}

}  // namespace engine
