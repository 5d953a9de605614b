/*
 * Drives a Box2D mouse joint that drags one point of the body towards a world target. CreateJoint
 * grabs the body at its anchor, and ApplySettings then moves the joint's target to the public one
 * and updates force limit, stiffness and damping.
 */
#include "engine/physics/TargetJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/SaneValues.h"

namespace engine {

KH_REGISTER(TargetJoint2D) {
    type.Field("anchor", &TargetJoint2D::anchor);
    type.Field("target", &TargetJoint2D::target);
    type.Field("autoConfigureTarget", &TargetJoint2D::autoConfigureTarget);
    type.Field("maxForce", &TargetJoint2D::maxForce);
    type.Field("frequency", &TargetJoint2D::frequency);
    type.Field("dampingRatio", &TargetJoint2D::dampingRatio);
}

// Only the anchor is fixed at creation; target, force and spring values reach a living joint
// through ApplySettings.
void TargetJoint2D::AppendBuildKey(std::vector<float>& key) const {
    key.push_back(anchor.x);
    key.push_back(anchor.y);
}

b2Joint* TargetJoint2D::CreateJoint(b2World& world, b2Body* self, b2Body* other) {
    const Vec2 anchorWorld = LocalToWorld(anchor);
    if (autoConfigureTarget) {
        target = anchorWorld;
        // Cleared so that a later rebuild of the joint keeps the target set by the game.
        autoConfigureTarget = false;
    }
    // Box2D fixes the pulled point where the target is at creation; the real target follows.
    b2MouseJointDef def;
    def.bodyA = other;
    def.bodyB = self;
    def.target.Set(anchorWorld.x, anchorWorld.y);
    def.collideConnected = enableCollision;
    return world.CreateJoint(&def);
}

void TargetJoint2D::ApplySettings(b2Joint& joint) {
    auto& j = static_cast<b2MouseJoint&>(joint);
    const b2Vec2 t(target.x, target.y);
    // A NaN or infinite target is skipped and the joint keeps its last one. An unchanged target is
    // not sent again; a new one wakes the body.
    if (t.IsValid() && !(j.GetTarget() == t)) j.SetTarget(t);
    j.SetMaxForce(physics_detail::NonNegative(maxForce));
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, physics_detail::NonNegative(frequency),
                      physics_detail::NonNegative(dampingRatio), j.GetBodyA(), j.GetBodyB());
    j.SetStiffness(stiffness);
    j.SetDamping(damping);
}

}  // namespace engine
