// Base of the 2D joints: a constraint between the Rigidbody2D on this object and a connected
// Rigidbody2D (or a fixed point in the world). The joint is in the world while it is enabled and
// both bodies are; it comes back by itself when they return.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Physics2D;
class Rigidbody2D;

class Joint2D : public Behaviour {
    KH_COMPONENT(Joint2D, Behaviour)

public:
    ~Joint2D() override;

    // The other body; null fixes the joint to the world.
    Ref<Rigidbody2D> connectedBody;
    // Whether the two joined bodies still collide with each other.
    bool enableCollision = false;

    // The Rigidbody2D on this object that the joint moves.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the joint is acting now.
    bool isActive() const { return _joint != nullptr; }
    // The force the joint applied on this body in the last step.
    Vec2 reactionForce() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // False for joints that hold a body to a point (the target joint): they ignore connectedBody.
    virtual bool UsesConnectedBody() const { return true; }
    // Fields whose change needs a new Box2D joint (anchors).
    virtual void AppendBuildKey(std::vector<float>& key) const = 0;
    // Makes the Box2D joint; `self` is this object's body, `other` the connected body or the
    // world's anchor body.
    virtual b2Joint* CreateJoint(b2World& world, b2Body* self, b2Body* other) = 0;
    // Hands the fields that may change every frame to the joint.
    virtual void ApplySettings(b2Joint& joint) = 0;

    // A point of this object's local space in the world.
    Vec2 LocalToWorld(Vec2 local) const;
    // The connected anchor in the world: local to the connected body's object, or a world point.
    Vec2 ConnectedToWorld(Vec2 connectedAnchor) const;
    // The inverse of ConnectedToWorld.
    Vec2 WorldToConnected(Vec2 world) const;

private:
    friend class Physics2D;

    Physics2D* _physics = nullptr;
    b2Joint* _joint = nullptr;
    b2Body* _self = nullptr;
    b2Body* _other = nullptr;
    std::vector<float> _builtKey;
    bool _warned = false;
};

}  // namespace engine
