// Pulls a point of the body towards a target point in the world, like a finger dragging it: a
// spring of the given frequency and damping whose pull never exceeds maxForce, so walls and other
// bodies can hold the body back.
#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

class TargetJoint2D final : public Joint2D {
    KH_COMPONENT(TargetJoint2D, Joint2D)

public:
    Vec2 anchor;  // the pulled point, in the object's local space
    Vec2 target;  // where it is pulled to, in the world
    // When the joint first acts: take the anchor's current world position as the target (so the
    // body does not jump), then leave the target to the game.
    bool autoConfigureTarget = true;
    float maxForce = 1000.0f;   // newtons
    float frequency = 5.0f;     // of the spring, hertz
    float dampingRatio = 1.0f;  // 1 = critically damped

protected:
    bool UsesConnectedBody() const override { return false; }
    void AppendBuildKey(std::vector<float>& key) const override;
    b2Joint* CreateJoint(b2World& world, b2Body* self, b2Body* other) override;
    void ApplySettings(b2Joint& joint) override;
};

}  // namespace engine
