// Physics2D: keeping the Box2D world in line with the scene (bodies, shapes, joints).
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BodyInfo.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SaneValues.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

using physics_detail::Affine2;
using physics_detail::ImplicitBody;

namespace {

// Heavy enough that a simulated body cannot shove a collider that follows its transform (it is
// put back before every step anyway), light enough to keep the solver's arithmetic sound.
constexpr float IMPLICIT_BODY_MASS = 1e6f;

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Only the z angle is tested, because it is the only rotation that BodyPose and the body
// definitions read.
bool FinitePose(const Transform& t) {
    return Finite(t.position()) && std::isfinite(t.eulerAngles().z);
}

// The entries of a world matrix that place a shape in the plane.
constexpr int PLANE_ENTRIES[6] = {0, 1, 4, 5, 12, 13};

// The comparison is exact, and written as !(a == b) so that a NaN entry counts as changed: a
// broken matrix can never pass for one that was already checked.
bool SamePlacement(const Mat4& m, const float (&seen)[6]) {
    for (int i = 0; i < 6; ++i)
        if (!(m.m[PLANE_ENTRIES[i]] == seen[i])) return false;
    return true;
}

void NotePlacement(const Mat4& m, float (&seen)[6]) {
    for (int i = 0; i < 6; ++i) seen[i] = m.m[PLANE_ENTRIES[i]];
}

// Where a transform puts a body: its world position and its rotation about the view axis.
Affine2 BodyPose(const Transform& t) {
    return Affine2::Pose(t.position().xy(), t.eulerAngles().z * DEG2RAD);
}

// Unlike BodyPose this keeps scale and shear. A Box2D body has neither, so SyncCollider has to
// bake them into the shape's own coordinates.
Affine2 WorldAffine(const Transform& t) {
    const Mat4& m = t.localToWorldMatrix();
    return {m.at(0, 0), m.at(1, 0), m.at(0, 1), m.at(1, 1), m.at(0, 3), m.at(1, 3)};
}

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// DestroyFixture makes Box2D recompute the mass from the fixtures that remain, which would lose
// this value. That is why it is set again after fixtures are built or destroyed, and not just when
// the body is made.
void SetImplicitMass(b2Body* body) {
    b2MassData md;
    md.mass = IMPLICIT_BODY_MASS;
    md.center.SetZero();
    md.I = 0;  // fixed rotation
    body->SetMassData(&md);
}

}  // namespace

// The order matters: bodies must exist before colliders can attach to them, colliders must have
// their fixtures before mass can be worked out, and joints come last because creating one reads
// the poses of both bodies. Nothing happens during a step, since Box2D does not allow bodies or
// fixtures to be created or destroyed while its world is locked.
void Physics2D::SyncTransforms() {
    if (_stepping) return;
    for (Rigidbody2D* rb : _rigidbodies) SyncRigidbody(*rb);
    // SyncRigidbody sets this flag when it creates a body. Colliders that had settled on another
    // body, or on none, may now belong to the new one, so every attachment is looked up again.
    const bool all = _attachmentsDirty;
    _attachmentsDirty = false;
    for (Collider2D* c : _colliders)
        if (all || c->_attachment == Collider2D::Attachment::Unresolved ||
            c->transform()->parent() != c->_attachParent)
            ResolveAttachment(*c);
    for (Collider2D* c : _colliders) SyncCollider(*c);
    // Fixture changes only mark the mass as dirty, so a body whose five colliders were all rebuilt
    // has its mass computed once, here.
    for (Rigidbody2D* rb : _rigidbodies)
        if (rb->_massDirty && rb->_body) ApplyMass(*rb);
    ResetImplicitBodies();
    for (Joint2D* j : _joints) SyncJoint(*j);
}

// Creates the body on the first call and afterwards pushes only what differs from the `_applied`
// and `_synced` copies. With a transform that is not finite it returns before touching the body,
// which then keeps its last state.
void Physics2D::SyncRigidbody(Rigidbody2D& rb) {
    Transform* t = rb.transform();
    const Vec3 p = t->position();
    const float angle = t->eulerAngles().z;
    if (!Finite(p) || !std::isfinite(angle)) {
        Log::WarningOnce("Rigidbody2D on \"" + t->path() + "\": its transform is not finite");
        return;
    }
    if (!rb._body) {
        b2BodyDef def;
        def.type = ToBox2D(rb.bodyType);
        def.position.Set(p.x, p.y);
        def.angle = angle * DEG2RAD;
        def.linearVelocity.Set(rb._pendingVelocity.x, rb._pendingVelocity.y);
        def.angularVelocity = rb._pendingAngularVelocity * DEG2RAD;
        def.fixedRotation = rb.freezeRotation;
        def.bullet = rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous;
        def.gravityScale = physics_detail::Sane(rb.gravityScale, -FLT_MAX, FLT_MAX, 1);
        def.linearDamping = physics_detail::NonNegative(rb.linearDamping);
        def.angularDamping = physics_detail::NonNegative(rb.angularDamping);
        // Box2D keeps the bare address of `_info`, so the component must not move in memory or die
        // while its body is alive.
        rb._info = {false, &rb, rb.gameObject()};
        def.userData.pointer = reinterpret_cast<uintptr_t>(&rb._info);
        rb._body = _world->CreateBody(&def);
        rb._appliedType = rb.bodyType;
        // The raw field values are remembered, not the corrected ones passed to Box2D. Later syncs
        // compare field with field, so an out-of-range number is not applied again each time.
        rb._appliedGravityScale = rb.gravityScale;
        rb._appliedLinearDamping = rb.linearDamping;
        rb._appliedAngularDamping = rb.angularDamping;
        rb._appliedFreezeRotation = rb.freezeRotation;
        rb._appliedMode = rb.collisionDetectionMode;
        rb._appliedMass = rb.mass;
        rb._syncedPosition = p.xy();
        rb._syncedAngle = angle;
        rb._massDirty = true;
        _attachmentsDirty = true;
    } else {
        b2Body* body = rb._body;
        if (rb.bodyType != rb._appliedType) {
            // SetType makes Box2D recompute the mass from the fixtures at density 1, so the
            // configured mass has to be put back by ApplyMass.
            body->SetType(ToBox2D(rb.bodyType));
            rb._appliedType = rb.bodyType;
            rb._massDirty = true;
        }
        if (rb.gravityScale != rb._appliedGravityScale) {
            body->SetGravityScale(physics_detail::Sane(rb.gravityScale, -FLT_MAX, FLT_MAX, 1));
            rb._appliedGravityScale = rb.gravityScale;
        }
        if (rb.linearDamping != rb._appliedLinearDamping) {
            body->SetLinearDamping(physics_detail::NonNegative(rb.linearDamping));
            rb._appliedLinearDamping = rb.linearDamping;
        }
        if (rb.angularDamping != rb._appliedAngularDamping) {
            body->SetAngularDamping(physics_detail::NonNegative(rb.angularDamping));
            rb._appliedAngularDamping = rb.angularDamping;
        }
        if (rb.freezeRotation != rb._appliedFreezeRotation) {
            body->SetFixedRotation(rb.freezeRotation);  // resets the mass
            rb._appliedFreezeRotation = rb.freezeRotation;
            rb._massDirty = true;
        }
        if (rb.collisionDetectionMode != rb._appliedMode) {
            body->SetBullet(rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous);
            rb._appliedMode = rb.collisionDetectionMode;
        }
        if (rb.mass != rb._appliedMass) {
            rb._appliedMass = rb.mass;
            rb._massDirty = true;
        }
        // Code moved the transform since we last wrote it: the body goes there.
        if (p.x != rb._syncedPosition.x || p.y != rb._syncedPosition.y ||
            angle != rb._syncedAngle) {
            body->SetTransform(b2Vec2(p.x, p.y), angle * DEG2RAD);
            // SetTransform does not wake a sleeping body; left asleep, it would hang at its new
            // place without falling.
            if (body->GetType() != b2_staticBody) body->SetAwake(true);
            rb._syncedPosition = p.xy();
            rb._syncedAngle = angle;
        }
    }
    b2Body* body = rb._body;
    if (rb._pendingImpulse.x != 0 || rb._pendingImpulse.y != 0) {
        body->ApplyLinearImpulseToCenter(b2Vec2(rb._pendingImpulse.x, rb._pendingImpulse.y), true);
        rb._pendingImpulse = {};
    }
    if (rb._pendingAngularImpulse != 0) {
        body->ApplyAngularImpulse(rb._pendingAngularImpulse, true);
        rb._pendingAngularImpulse = 0;
    }
}

// Gives the body exactly `mass` while the shapes decide where its centre lies and how the mass is
// spread. Box2D first computes both at density 1, then the inertia is scaled by the ratio of the
// masses. A change of body type marks the mass dirty again, so clearing the flag for a non-dynamic
// body loses nothing.
void Physics2D::ApplyMass(Rigidbody2D& rb) {
    rb._massDirty = false;
    b2Body* body = rb._body;
    if (body->GetType() != b2_dynamicBody) return;  // Box2D gives the others no mass
    body->ResetMassData();  // the shapes' distribution of mass, at density 1
    b2MassData md;
    body->GetMassData(&md);
    const float m = physics_detail::Sane(rb.mass, 1e-4f, FLT_MAX, 1);
    const float c2 = b2Dot(md.center, md.center);
    float centralInertia;
    if (md.mass > 0) {
        // Box2D reports inertia about the body's origin, so the share due to the centre's distance
        // is taken off before scaling. A unit square centred at (1, 0) has mass 1 and I = 1/6 + 1;
        // with m = 2 the central inertia becomes 1/3, and the value handed back below is 1/3 + 2 *
        // 1.
        centralInertia = (md.I - md.mass * c2) * (m / md.mass);
    } else {  // no shapes: a small disc at the origin
        md.center.SetZero();
        centralInertia = 0.125f * m;
    }
    // Box2D refuses a non-positive central inertia; keep it clear of rounding at the subtraction.
    centralInertia = std::max(centralInertia, m * (1e-4f + 1e-5f * c2));
    md.mass = m;
    md.I = centralInertia + m * b2Dot(md.center, md.center);
    body->SetMassData(&md);
}

// Finds the body a collider belongs to: the nearest Rigidbody2D on its own object or an ancestor,
// or an implicit body if there is none. A Rigidbody2D without a live body still ends the search,
// so the collider becomes Unsimulated instead of passing to a body further up.
void Physics2D::ResolveAttachment(Collider2D& c) {
    using A = Collider2D::Attachment;
    // Recorded before any return, because SyncTransforms compares it with the current parent to
    // decide whether to come back here.
    c._attachParent = c.transform()->parent();
    Rigidbody2D* found = nullptr;
    for (Transform* t = c.transform(); t && !found; t = t->parent())
        found = t->gameObject()->GetComponent<Rigidbody2D>();
    A want = A::Implicit;
    if (found) want = found->_physics == this && found->_body ? A::Rigidbody : A::Unsimulated;
    if (want == A::Implicit && !FinitePose(*c.transform())) {
        Log::WarningOnce("collider on \"" + c.transform()->path() +
                         "\": its transform is not finite; it stays out of the world");
        Detach(c);  // tried again at the next sync
        return;
    }
    // The kind alone is not enough for Rigidbody: after a reparent the collider may have gone from
    // one Rigidbody2D to another, which still needs a rebuild.
    if (want == c._attachment && (want != A::Rigidbody || found == c._rigidbody)) return;

    if (want == A::Unsimulated) {  // its body is switched off: it leaves the world
        Detach(c);
        // Detach leaves the state at Unresolved, so this must follow it; otherwise the collider
        // would be resolved again on every sync.
        c._attachment = A::Unsimulated;
        return;
    }
    // Moving to another body: the shapes are rebuilt there; contacts carry on.
    DestroyFixtures(c);
    // Must come after the fixtures are destroyed, since releasing the last user destroys the body
    // and its fixtures with it, leaving `_fixtures` dangling.
    if (c._implicit) ReleaseImplicit(c._implicit);
    c._implicit = nullptr;
    if (c._rigidbody) c._rigidbody->_massDirty = true;
    c._rigidbody = nullptr;
    c._body = nullptr;
    // An empty key cannot match in size the one SyncCollider assembles, so the next call there is
    // bound to go past its early exit.
    c._builtKey.clear();
    c._checked = false;
    if (want == A::Rigidbody) {
        c._rigidbody = found;
        c._body = found->_body;
    } else {
        c._implicit = AcquireImplicit(c.gameObject());
        c._body = c._implicit ? c._implicit->body : nullptr;
    }
    c._attachment = c._body ? want : A::Unresolved;
}

// Works in two stages. An exact comparison of parameters and world matrices catches the common
// case where nothing changed. Otherwise the collider's placement relative to its body is computed
// and compared with a tolerance, so a child that merely travels with its body, changing both
// matrices but not their relation, keeps its fixtures and contacts.
void Physics2D::SyncCollider(Collider2D& c) {
    using A = Collider2D::Attachment;
    if (!c._body || (c._attachment != A::Rigidbody && c._attachment != A::Implicit)) return;
    const Transform* bodyTransform = c._rigidbody ? c._rigidbody->transform() : c.transform();
    const Mat4& world = c.transform()->localToWorldMatrix();
    const Mat4& bodyWorld = bodyTransform->localToWorldMatrix();
    // The parameters first; with them and both matrices unchanged there is nothing to do.
    std::vector<float>& key = _scratchKey;
    // The first six slots are reserved for the relative placement and are filled in only if it has
    // to be computed, which is why the parameter comparison starts at index 6.
    key.assign({0, 0, 0, 0, 0, 0, c.offset.x, c.offset.y, c.friction, c.bounciness,
                c.isTrigger ? 1.0f : 0.0f});
    c.AppendShapeKey(key);
    const bool sameParams = key.size() == c._builtKey.size() &&
                            std::equal(key.begin() + 6, key.end(), c._builtKey.begin() + 6);
    const bool sameMatrices = c._checked && SamePlacement(world, c._checkedWorld) &&
                              (!c._rigidbody || SamePlacement(bodyWorld, c._checkedBodyWorld));
    if (!(sameParams && sameMatrices)) {
        // Returns without noting the matrices, so the check is repeated at the next sync; until
        // then the old fixtures stay as they are.
        if (!Finite(world.Translation()) || !Finite(bodyWorld.Translation())) return;
        // Takes collider space to world and then into the body's frame. With the body at (3, 0)
        // turned by 90 degrees and the collider's origin at world (3, 2), the translation comes
        // out as (2, 0).
        const Affine2 toBody = BodyPose(*bodyTransform).InversePose() * WorldAffine(*c.transform());
        const float affine[6] = {toBody.a, toBody.b, toBody.c, toBody.d, toBody.tx, toBody.ty};
        std::copy(affine, affine + 6, key.begin());
        if (!physics_detail::NearlyEqual(key, c._builtKey)) {
            DestroyFixtures(c);
            BuildFixtures(c, toBody);
            // Stored only on a rebuild, so that tiny changes within the tolerance add up against
            // the shape as built and eventually trigger one, instead of drifting unnoticed.
            c._builtKey = key;
            c._builtLayer = c.gameObject()->layer;
        }
        NotePlacement(world, c._checkedWorld);
        NotePlacement(bodyWorld, c._checkedBodyWorld);
        c._checked = true;
    }
    // A new layer affects only which contacts are allowed, so Box2D is asked to filter again and
    // the shapes stay.
    if (c.gameObject()->layer != c._builtLayer) {
        for (b2Fixture* f : c._fixtures) f->Refilter();
        c._builtLayer = c.gameObject()->layer;
    }
}

void Physics2D::BuildFixtures(Collider2D& c, const Affine2& toBody) {
    std::vector<physics_detail::ShapePiece> pieces;
    c.BuildPieces(toBody, pieces);
    b2FixtureDef def;
    // Density 1 gives ApplyMass a distribution to scale. Implicit bodies use 0 so that adding a
    // fixture does not disturb the mass set by SetImplicitMass.
    def.density = c._implicit ? 0.0f : 1.0f;
    def.friction = physics_detail::NonNegative(c.friction);
    def.restitution = physics_detail::NonNegative(c.bounciness);
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const auto& piece : pieces) {
        if (piece.circle) {
            // The negated comparison also turns away a NaN radius, which `radius <= 1e-4f` would
            // let through.
            if (!(piece.radius > 1e-4f) || !std::isfinite(piece.radius)) continue;
            b2CircleShape circle;
            circle.m_p.Set(piece.center.x, piece.center.y);
            circle.m_radius = piece.radius;
            def.shape = &circle;
            // CreateFixture clones the shape, so the local circle may go out of scope afterwards.
            c._fixtures.push_back(c._body->CreateFixture(&def));
        } else {
            b2PolygonShape polygon;
            if (!physics_detail::MakeBox2DPolygon(piece.points, polygon)) continue;
            def.shape = &polygon;
            c._fixtures.push_back(c._body->CreateFixture(&def));
        }
    }
    if (c._fixtures.empty() && !c._warnedShape) {
        c._warnedShape = true;
        Log::Warning(std::string(c.type().name) + " on \"" + c.transform()->path() +
                     "\" has no area; it collides with nothing and queries miss it");
    }
    if (c._implicit)
        SetImplicitMass(c._body);
    else if (c._rigidbody)
        c._rigidbody->_massDirty = true;
}

// Needs `_body`, `_implicit` and `_rigidbody` still in place, so callers clear those fields only
// afterwards.
void Physics2D::DestroyFixtures(Collider2D& c) {
    if (c._fixtures.empty()) return;
    for (b2Fixture* f : c._fixtures) c._body->DestroyFixture(f);
    c._fixtures.clear();
    if (c._implicit)
        SetImplicitMass(c._body);
    else if (c._rigidbody)
        c._rigidbody->_massDirty = true;
}

// Takes the collider out of the world entirely. Its tracked contacts are removed too, unlike in a
// move between bodies, where ResolveAttachment keeps them.
void Physics2D::Detach(Collider2D& c) {
    DestroyFixtures(c);
    _contacts->Remove(c);
    if (c._implicit) ReleaseImplicit(c._implicit);
    if (c._rigidbody) c._rigidbody->_massDirty = true;
    c._implicit = nullptr;
    c._rigidbody = nullptr;
    c._body = nullptr;
    c._builtKey.clear();
    c._checked = false;
    c._attachment = Collider2D::Attachment::Unresolved;
}

// Colliders on the same object without a Rigidbody2D share one body, counted in `colliders`; each
// call must be matched by one ReleaseImplicit.
ImplicitBody* Physics2D::AcquireImplicit(GameObject* owner) {
    auto it = _implicitByOwner.find(owner);
    if (it != _implicitByOwner.end()) {
        ++it->second->colliders;
        return it->second;
    }
    const Transform* t = owner->transform();
    auto ib = std::make_unique<ImplicitBody>();
    ib->info = {true, nullptr, owner};
    b2BodyDef def;
    // Box2D makes contacts only where at least one body is dynamic. With this type the collider
    // can also meet static and kinematic bodies, while zero gravity and fixed rotation keep it
    // from falling or turning.
    def.type = b2_dynamicBody;
    def.position.Set(t->position().x, t->position().y);
    def.angle = t->eulerAngles().z * DEG2RAD;
    def.gravityScale = 0;
    def.fixedRotation = true;
    // Swept against simulated bodies like a static wall would be, so they cannot tunnel through.
    def.bullet = true;
    // The address stays valid when `_implicitBodies` grows, because the vector holds pointers and
    // the ImplicitBody itself stays put on the heap.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&ib->info);
    ib->body = _world->CreateBody(&def);
    SetImplicitMass(ib->body);
    ib->colliders = 1;
    ImplicitBody* raw = ib.get();
    _implicitByOwner.emplace(owner, raw);
    _implicitBodies.push_back(std::move(ib));
    return raw;
}

void Physics2D::ReleaseImplicit(ImplicitBody* body) {
    if (--body->colliders > 0) return;
    _world->DestroyBody(body->body);
    // The owner is read from the object that the vector erase below frees, so the map entry has to
    // go first.
    _implicitByOwner.erase(body->info.owner);
    auto it = std::find_if(_implicitBodies.begin(), _implicitBodies.end(),
                           [body](const auto& p) { return p.get() == body; });
    if (it != _implicitBodies.end()) _implicitBodies.erase(it);
}

void Physics2D::SyncJoint(Joint2D& j) {
    Rigidbody2D* own = j.attachedRigidbody();
    b2Body* self = own && own->_physics == this ? own->_body : nullptr;
    b2Body* other = _anchorBody;
    if (j.UsesConnectedBody()) {
        // No connected body means the joint holds to the anchor body. One that is set but not
        // simulated in this world gives null instead, and the joint is taken down until it
        // returns.
        if (Rigidbody2D* connected = j.connectedBody.get())
            other = connected->_physics == this ? connected->_body : nullptr;
    }
    if (!own && !j._warned) {
        j._warned = true;
        Log::Warning(std::string(j.type().name) + " on \"" + j.transform()->path() +
                     "\" needs a Rigidbody2D on its object; it does nothing");
    }
    // Box2D requires two different bodies for a joint, so a body connected to itself gets none.
    if (!self || !other || self == other || !Finite(j.transform()->position())) {
        DestroyJoint(j);
        return;
    }
    std::vector<float> key;
    j.AppendBuildKey(key);
    key.push_back(j.enableCollision ? 1.0f : 0.0f);
    if (j._joint &&
        (j._self != self || j._other != other || !physics_detail::NearlyEqual(key, j._builtKey)))
        DestroyJoint(j);
    if (!j._joint) {
        j._joint = j.CreateJoint(*_world, self, other);
        j._self = self;
        j._other = other;
        key.clear();  // creation may have filled in automatic anchors
        // Keeping the key from before creation would make the next sync see a difference and
        // rebuild the joint for nothing.
        j.AppendBuildKey(key);
        key.push_back(j.enableCollision ? 1.0f : 0.0f);
        j._builtKey = std::move(key);
    }
    // Runs on every sync, so values set here can change on a live joint and need no place in the
    // build key.
    if (j._joint) j.ApplySettings(*j._joint);
}

void Physics2D::DestroyJoint(Joint2D& j) {
    // A Box2D world frees its joints when it is destroyed, so without a world only the pointers
    // are left to clear.
    if (j._joint && _world) _world->DestroyJoint(j._joint);
    j._joint = nullptr;
    j._self = j._other = nullptr;
    j._builtKey.clear();
}

// Clears the references without calling into Box2D, so it can be used for a joint that Box2D
// itself is destroying. The next SyncJoint may create a new one.
void Physics2D::ForgetJoint(b2Joint* joint) {
    for (Joint2D* j : _joints)
        if (j->_joint == joint) {
            j->_joint = nullptr;
            j->_self = j->_other = nullptr;
            j->_builtKey.clear();
        }
}

// Destroying a b2Body also frees the joints attached to it; taking them down through here first
// keeps a Joint2D from holding a dangling pointer.
void Physics2D::DestroyJointsOn(b2Body* body) {
    for (Joint2D* j : _joints)
        if (j->_self == body || j->_other == body) DestroyJoint(*j);
}

}  // namespace engine
