/*
 * Offers the velocity, pose and force interface of a body whether or not its Box2D body exists
 * yet. Enabling registers the component with the scene's Physics2D, whose sync creates the body
 * and takes over the pending velocity and impulses. Until then setters store into pending fields,
 * and getters answer from those or from the transform. Angles are in degrees here and become
 * radians at the calls into Box2D. Arguments that are not finite are ignored.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/SaneValues.h"

namespace engine {

KH_REGISTER(Rigidbody2D) {
    type.Field("bodyType", &Rigidbody2D::bodyType);
    type.Field("mass", &Rigidbody2D::mass);
    type.Field("gravityScale", &Rigidbody2D::gravityScale);
    type.Field("linearDamping", &Rigidbody2D::linearDamping);
    type.Field("angularDamping", &Rigidbody2D::angularDamping);
    type.Field("freezeRotation", &Rigidbody2D::freezeRotation);
    type.Field("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode);
    type.Property<Vec2>("velocity", &Rigidbody2D::velocity, &Rigidbody2D::SetVelocity);
    type.Property<float>("angularVelocity", &Rigidbody2D::angularVelocity,
                         &Rigidbody2D::SetAngularVelocity);
    type.Method("WakeUp", &Rigidbody2D::WakeUp);
}

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    if (_physics) _physics->Unregister(this);
}

void Rigidbody2D::OnEnable() {
    scene().System<Physics2D>().Register(this);
}

void Rigidbody2D::OnDisable() {
    if (_physics) _physics->Unregister(this);
}

Vec2 Rigidbody2D::velocity() const {
    if (!_body) return _pendingVelocity;
    const b2Vec2 v = _body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!physics_detail::Finite(v)) return;
    if (_body)
        _body->SetLinearVelocity(b2Vec2(v.x, v.y));
    else
        _pendingVelocity = v;
}

float Rigidbody2D::angularVelocity() const {
    return _body ? _body->GetAngularVelocity() * RAD2DEG : _pendingAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    if (_body)
        _body->SetAngularVelocity(degreesPerSecond * DEG2RAD);
    else
        _pendingAngularVelocity = degreesPerSecond;
}

Vec2 Rigidbody2D::position() const {
    // With a body the answer is the simulation's own position, which can differ from the transform
    // until the two are synced.
    if (!_body) return transform()->position().xy();
    const b2Vec2 p = _body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return _body ? _body->GetAngle() * RAD2DEG : transform()->eulerAngles().z;
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (!_body) return position();
    const b2Vec2 c = _body->GetWorldCenter();
    return {c.x, c.y};
}

// Only records a target; the body does not move here. A second call before the target is used
// replaces the first.
void Rigidbody2D::MovePosition(Vec2 worldPosition) {
    if (!physics_detail::Finite(worldPosition)) return;
    _hasMoveTarget = true;
    _moveTarget = worldPosition;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    _hasRotationTarget = true;
    _rotationTarget = degrees;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!physics_detail::Finite(force)) return;
    if (mode == ForceMode2D::Force) {
        // Forces add up here instead of going to Box2D at once, whereas an impulse changes the
        // velocity immediately if there is a body.
        _pendingForce += force;
    } else if (_body) {
        _body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    } else {
        _pendingImpulse += force;
    }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!physics_detail::Finite(force) || !physics_detail::Finite(worldPoint)) return;
    // The lever arm runs from the centre of mass, or from the transform's position while there is
    // no body. An arm of (2, 0) with a force of (0, 3) gives a torque of 2 * 3 - 0 * 0 = 6,
    // counter-clockwise.
    const Vec2 arm = worldPoint - worldCenterOfMass();
    const float torque = arm.x * force.y - arm.y * force.x;
    if (mode == ForceMode2D::Force) {
        _pendingForce += force;
        _pendingTorque += torque;
    } else if (_body) {
        // Box2D derives the angular part from the point itself, so `torque` is not added on this
        // path.
        _body->ApplyLinearImpulse(b2Vec2(force.x, force.y), b2Vec2(worldPoint.x, worldPoint.y),
                                  true);
    } else {
        _pendingImpulse += force;
        _pendingAngularImpulse += torque;
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque)) return;
    if (mode == ForceMode2D::Force)
        _pendingTorque += torque;
    else if (_body)
        _body->ApplyAngularImpulse(torque, true);
    else
        _pendingAngularImpulse += torque;
}

bool Rigidbody2D::IsAwake() const {
    // Without a body the answer is false, so false does not by itself mean that a body is asleep.
    return _body && _body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (_body) _body->SetAwake(true);
}

}  // namespace engine
