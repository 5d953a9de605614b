/*
 * Runs one scene's Box2D world: Simulate syncs transforms in, turns move targets into velocities,
 * takes the sub-steps, writes bodies back and lets the contact tracker call the handlers. Register
 * and Unregister keep lists of raw pointers that are not owned here, so a component must
 * unregister before it goes. Unregister takes the Box2D side apart first and flushes the contact
 * calls last, because handlers may change these lists.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BodyInfo.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WorldCallbacks.h"

namespace engine {

using physics_detail::ImplicitBody;

namespace {
// Bounds the work of one long frame. Past the cap the sub-steps grow longer than maxStepSeconds:
// at 1/60 s that starts at about 1.07 s.
constexpr int MAX_SUB_STEPS = 64;
}

Physics2D::Physics2D(Scene& scene)
    : SceneSystem(scene),
      _world(std::make_unique<b2World>(b2Vec2(0, 0))),
      _callbacks(std::make_unique<physics_detail::WorldCallbacks>(*this)),
      _contacts(std::make_unique<physics_detail::ContactTracker>()) {
    _world->SetContactFilter(_callbacks.get());
    _world->SetContactListener(_callbacks.get());
    _world->SetDestructionListener(_callbacks.get());
    b2BodyDef def;
    def.type = b2_staticBody;
    _anchorBody = _world->CreateBody(&def);
}

Physics2D::~Physics2D() {
    // The scene's objects go before its systems, so nothing should still be registered; if
    // something is, it must not reach back into a world that is gone.
    for (Collider2D* c : _colliders) {
        c->_physics = nullptr;
        c->_body = nullptr;
        c->_fixtures.clear();
    }
    for (Rigidbody2D* rb : _rigidbodies) {
        rb->_physics = nullptr;
        rb->_body = nullptr;
    }
    for (Joint2D* j : _joints) {
        j->_physics = nullptr;
        j->_joint = nullptr;
    }
    // Members are destroyed in reverse order, which would free the callbacks before the world that
    // points to them. The world goes first here.
    _world.reset();
}

void Physics2D::SetGravity(Vec2 g) {
    _gravity = g;
    _world->SetGravity(b2Vec2(g.x, g.y));
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return;
    const uint32_t bitB = 1u << layerB, bitA = 1u << layerA;
    if (ignore) {
        // Both rows are written so that the lookup works in either order. Layers 3 and 5 set bit 5
        // of row 3 and bit 3 of row 5.
        _ignoreMatrix[layerA] |= bitB;
        _ignoreMatrix[layerB] |= bitA;
    } else {
        _ignoreMatrix[layerA] &= ~bitB;
        _ignoreMatrix[layerB] &= ~bitA;
    }
    // Pairs that exist were let through under the old rule.
    for (Collider2D* c : _colliders) {
        const int layer = c->gameObject()->layer;
        if (layer == layerA || layer == layerB)
            for (b2Fixture* f : c->_fixtures) f->Refilter();
    }
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
    return (_ignoreMatrix[layerA] >> layerB) & 1u;
}

bool Physics2D::IsTouching(const Collider2D* a, const Collider2D* b) const {
    return a && b && _contacts->IsTouching(*a, *b);
}

// --- registration -------------------------------------------------------------------------

void Physics2D::Register(Collider2D* c) {
    if (std::find(_colliders.begin(), _colliders.end(), c) != _colliders.end()) return;
    // The serial survives disabling, so a collider that comes back keeps its age in query order,
    // though it moves to the end of _colliders.
    if (c->_serial == 0) c->_serial = _nextSerial++;
    c->_physics = this;
    c->_attachment = Collider2D::Attachment::Unresolved;
    _colliders.push_back(c);
}

void Physics2D::Unregister(Collider2D* c) {
    auto it = std::find(_colliders.begin(), _colliders.end(), c);
    if (it == _colliders.end()) return;
    _colliders.erase(it);
    Detach(*c);
    c->_physics = nullptr;
    _contacts->Flush();  // last: handlers may enable it again
}

void Physics2D::Register(Rigidbody2D* rb) {
    if (std::find(_rigidbodies.begin(), _rigidbodies.end(), rb) != _rigidbodies.end()) return;
    rb->_physics = this;
    _rigidbodies.push_back(rb);
    _attachmentsDirty = true;
}

void Physics2D::Unregister(Rigidbody2D* rb) {
    auto it = std::find(_rigidbodies.begin(), _rigidbodies.end(), rb);
    if (it == _rigidbodies.end()) return;
    _rigidbodies.erase(it);
    if (b2Body* body = rb->_body) {
        // Keep the motion for when it comes back.
        const b2Vec2 v = body->GetLinearVelocity();
        rb->_pendingVelocity = {v.x, v.y};
        // Box2D turns in radians per second, the component in degrees.
        rb->_pendingAngularVelocity = body->GetAngularVelocity() * RAD2DEG;
        for (Collider2D* c : _colliders)
            if (c->_rigidbody == rb) Detach(*c);
        // DestroyBody takes the body's fixtures and joints with it, so the colliders and joints
        // that point to them must let go before it runs.
        DestroyJointsOn(body);
        _world->DestroyBody(body);
    }
    rb->_body = nullptr;
    rb->_physics = nullptr;
    // Colliders that sat on this body have to choose another at the next sync.
    _attachmentsDirty = true;
    _contacts->Flush();
}

void Physics2D::Register(Joint2D* j) {
    if (std::find(_joints.begin(), _joints.end(), j) != _joints.end()) return;
    j->_physics = this;
    _joints.push_back(j);
}

void Physics2D::Unregister(Joint2D* j) {
    auto it = std::find(_joints.begin(), _joints.end(), j);
    if (it == _joints.end()) return;
    DestroyJoint(*j);
    _joints.erase(it);
    j->_physics = nullptr;
}

// --- stepping -----------------------------------------------------------------------------

void Physics2D::PhysicsUpdate() {
    if (autoSimulation) Simulate(scene().time().deltaTime());
}

void Physics2D::Simulate(float seconds) {
    SyncTransforms();
    // Written as a negation so that NaN is refused too. The sync has already run, so a call with 0
    // still brings bodies in line with their transforms.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    const float maxStep = maxStepSeconds > 0 ? maxStepSeconds : 1.0f / 60.0f;
    // The small slack keeps rounding from adding a step when the ratio is a hair above a whole
    // number. With a limit of 1/60 s, 0.04 s gives 2.4, so 3 steps of about 0.0133 s.
    const int steps =
        std::clamp(static_cast<int>(std::ceil(seconds / maxStep - 1e-4f)), 1, MAX_SUB_STEPS);
    const float h = seconds / static_cast<float>(steps);

    // MovePosition / MoveRotation: a velocity that gets there over this frame.
    for (Rigidbody2D* rb : _rigidbodies) {
        b2Body* body = rb->_body;
        if (!body || body->GetType() == b2_staticBody) continue;
        // Saved before a move target overwrites them, and put back after the steps.
        rb->_velocityBeforeMove = rb->velocity();
        rb->_angularVelocityBeforeMove = rb->angularVelocity();
        if (rb->_hasMoveTarget) {
            const b2Vec2 p = body->GetPosition();
            // Divided by the whole frame, not the sub-step, since the velocity lasts through all
            // of them: 1 unit in 0.04 s is 25 units per second, a third of a unit in each of 3
            // steps.
            body->SetLinearVelocity(
                b2Vec2((rb->_moveTarget.x - p.x) / seconds, (rb->_moveTarget.y - p.y) / seconds));
        }
        if (rb->_hasRotationTarget) {
            const float delta = Mathf::DeltaAngle(body->GetAngle() * RAD2DEG, rb->_rotationTarget);
            body->SetAngularVelocity(delta * DEG2RAD / seconds);
        }
    }

    _stepping = true;
    for (int i = 0; i < steps; ++i) {
        for (Rigidbody2D* rb : _rigidbodies) {
            b2Body* body = rb->_body;
            if (!body || body->GetType() != b2_dynamicBody) continue;
            // Box2D clears forces after each step, so they are applied again for every sub-step.
            // Zero forces are skipped because the call would wake a sleeping body.
            if (rb->_pendingForce.x != 0 || rb->_pendingForce.y != 0)
                body->ApplyForceToCenter(b2Vec2(rb->_pendingForce.x, rb->_pendingForce.y), true);
            if (rb->_pendingTorque != 0) body->ApplyTorque(rb->_pendingTorque, true);
        }
        _world->Step(h, velocityIterations, positionIterations);
        ++_stepCount;
        // Contacts may have pushed these bodies, so they go back to their transforms before the
        // next sub-step starts.
        ResetImplicitBodies();
    }
    // Box2D updates contacts at the start of a step; a step of no time brings them in line with
    // where the bodies ended, so the handlers hear about this frame's positions in this frame.
    _world->Step(0, velocityIterations, positionIterations);
    _stepping = false;
    _lastStepInverse = 1.0f / h;

    for (Rigidbody2D* rb : _rigidbodies) {
        b2Body* body = rb->_body;
        // Cleared even without a Box2D body, so that old forces do not pile up and act when one
        // appears.
        rb->_pendingForce = {};
        rb->_pendingTorque = 0;
        if (!body) continue;
        // The velocity was only a means to reach the target; left in place, it would carry the
        // body on past it next frame.
        if (rb->_hasMoveTarget) {
            const Vec2 v = rb->_velocityBeforeMove;
            body->SetLinearVelocity(b2Vec2(v.x, v.y));
        }
        if (rb->_hasRotationTarget)
            body->SetAngularVelocity(rb->_angularVelocityBeforeMove * DEG2RAD);
        rb->_hasMoveTarget = rb->_hasRotationTarget = false;
    }
    WriteBack();
    // Comes last: handlers then see the written transforms, and whatever they register or remove
    // cannot disturb the loops above.
    _contacts->Update(*_world);
}

void Physics2D::WriteBack() {
    for (Rigidbody2D* rb : _rigidbodies) {
        b2Body* body = rb->_body;
        if (!body || body->GetType() == b2_staticBody) continue;
        Transform* t = rb->transform();
        const b2Vec2 p = body->GetPosition();
        const Vec3 current = t->position();
        // Only x and y come from the body; z stays as it was. A body that has not moved leaves its
        // transform unset.
        if (p.x != current.x || p.y != current.y) t->SetPosition({p.x, p.y, current.z});
        if (!rb->freezeRotation) {
            // Box2D's angle keeps growing past a full turn, so it is wrapped before it is compared
            // with the transform's.
            const float degrees = Mathf::Repeat360(body->GetAngle() * RAD2DEG);
            const Vec3 e = t->eulerAngles();
            if (degrees != e.z) t->SetEulerAngles({e.x, e.y, degrees});
        }
        // Read back from the transform rather than the body, so the record includes any rounding
        // the transform introduced.
        rb->_syncedPosition = t->position().xy();
        rb->_syncedAngle = t->eulerAngles().z;
    }
}

void Physics2D::ResetImplicitBodies() {
    for (const auto& ib : _implicitBodies) {
        const Transform* t = ib->info.owner->transform();
        const Vec3 p = t->position();
        const float angle = t->eulerAngles().z * DEG2RAD;
        // A body whose transform is not finite stays where it is, since Box2D cannot work with
        // such positions.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) continue;
        b2Body* body = ib->body;
        const b2Vec2 bp = body->GetPosition();
        // Moving a body makes Box2D update its fixtures in the broad phase, so one already in
        // place is left alone.
        if (bp.x != p.x || bp.y != p.y || body->GetAngle() != angle) {
            body->SetTransform(b2Vec2(p.x, p.y), angle);
            body->SetAwake(true);
        }
        const b2Vec2 v = body->GetLinearVelocity();
        // Speed picked up from contacts would otherwise move the body during the next sub-step.
        if (v.x != 0 || v.y != 0) body->SetLinearVelocity(b2Vec2(0, 0));
        if (body->GetAngularVelocity() != 0) body->SetAngularVelocity(0);
    }
}

}  // namespace engine
