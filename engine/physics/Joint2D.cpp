/*
 * Registers the joint with its scene's Physics2D while enabled and converts anchors between local
 * and world space. Registration makes no Box2D joint by itself, so reactionForce checks for one
 * first.
 */
#include "engine/physics/Joint2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

KH_REGISTER(Joint2D) {
    type.Field("connectedBody", &Joint2D::connectedBody);
    type.Field("enableCollision", &Joint2D::enableCollision);
}

Joint2D::~Joint2D() {
    // OnDisable and Physics2D's own destructor clear the pointer, so this acts only on a joint
    // that is still registered.
    if (_physics) _physics->Unregister(this);
}

void Joint2D::OnEnable() {
    _physics = &scene().System<Physics2D>();
    _physics->Register(this);
}

void Joint2D::OnDisable() {
    if (_physics) _physics->Unregister(this);
    _physics = nullptr;
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

Vec2 Joint2D::reactionForce() const {
    if (!_joint || !_physics) return {};
    // Box2D works from impulses, so it needs the inverse of the last sub-step: at 1/120 s they are
    // multiplied by 120.
    const b2Vec2 f = _joint->GetReactionForce(_physics->_lastStepInverse);
    return {f.x, f.y};
}

Vec2 Joint2D::LocalToWorld(Vec2 local) const {
    return transform()->TransformPoint(Vec3(local)).xy();
}

Vec2 Joint2D::ConnectedToWorld(Vec2 connectedAnchor) const {
    Rigidbody2D* other = connectedBody.get();
    if (!other || !UsesConnectedBody()) return connectedAnchor;
    return other->transform()->TransformPoint(Vec3(connectedAnchor)).xy();
}

Vec2 Joint2D::WorldToConnected(Vec2 world) const {
    Rigidbody2D* other = connectedBody.get();
    if (!other || !UsesConnectedBody()) return world;
    return other->transform()->InverseTransformPoint(Vec3(world)).xy();
}

}  // namespace engine
