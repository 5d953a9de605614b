// A simulated body: a dynamic body moves under forces, contacts and joints and its transform
// follows the simulation; a kinematic body moves by its velocity (or MovePosition) and pushes
// dynamic bodies without being pushed; a static body stays put. Setting the transform of any of
// them from code moves the body there at the next step (velocity kept). The colliders on its
// object and on children without a body of their own belong to it. Disabling it takes the body
// and its colliders out of the world.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/BodyInfo.h"

class b2Body;

namespace engine {

class Physics2D;
class Collider2D;
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
// Continuous: swept against other bodies so a fast body cannot pass through thin walls.
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
// Force: spread over the next frame's simulation; Impulse: a change of momentum at once.
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D final : public Behaviour {
    KH_COMPONENT(Rigidbody2D, Behaviour)

public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1.0f;  // kilograms; the colliders' shapes only place the centre of mass
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool freezeRotation = false;
    CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    Vec2 position() const;   // of the body's origin in the world
    float rotation() const;  // degrees
    Vec2 worldCenterOfMass() const;

    // Moves the body to the point over the next simulation frame (by velocity, so it pushes what
    // is in the way instead of jumping through it). Meant for kinematic bodies.
    void MovePosition(Vec2 worldPosition);
    void MoveRotation(float degrees);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend class Joint2D;

    Physics2D* _physics = nullptr;
    b2Body* _body = nullptr;
    physics_detail::BodyInfo _info;  // the Box2D body's user data
    bool _massDirty = true;

    // Settings last handed to Box2D, to notice changes of the public fields.
    RigidbodyType2D _appliedType = RigidbodyType2D::Dynamic;
    float _appliedMass = -1, _appliedGravityScale = 0, _appliedLinearDamping = 0,
          _appliedAngularDamping = 0;
    bool _appliedFreezeRotation = false;
    CollisionDetectionMode2D _appliedMode = CollisionDetectionMode2D::Discrete;

    // The transform pose at the last sync, to tell a move from code from our own write-back.
    Vec2 _syncedPosition;
    float _syncedAngle = 0;  // degrees, as the transform reads back

    // Velocities set before the body exists, and forces gathered for the next simulation.
    Vec2 _pendingVelocity;
    float _pendingAngularVelocity = 0;
    Vec2 _pendingForce;
    float _pendingTorque = 0;
    Vec2 _pendingImpulse;
    float _pendingAngularImpulse = 0;
    bool _hasMoveTarget = false, _hasRotationTarget = false;
    Vec2 _moveTarget;
    float _rotationTarget = 0;
    Vec2 _velocityBeforeMove;
    float _angularVelocityBeforeMove = 0;
};

}  // namespace engine
