// Keeps a point of this body at `distance` from a point of the connected body (or of the world)
// with a spring; with frequency 0 the distance is held rigidly.
#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

class SpringJoint2D final : public Joint2D {
    KH_COMPONENT(SpringJoint2D, Joint2D)

public:
    Vec2 anchor;           // in this object's local space
    Vec2 connectedAnchor;  // in the connected body's local space, or the world without one
    // When the joint is made: put the connected anchor where this anchor is now.
    bool autoConfigureConnectedAnchor = false;
    // When the joint is made: take the anchors' current distance as the rest distance.
    bool autoConfigureDistance = true;
    float distance = 1.0f;
    float frequency = 1.0f;  // hertz; 0 = rigid
    float dampingRatio = 0.0f;

protected:
    void AppendBuildKey(std::vector<float>& key) const override;
    b2Joint* CreateJoint(b2World& world, b2Body* self, b2Body* other) override;
    void ApplySettings(b2Joint& joint) override;
};

}  // namespace engine
