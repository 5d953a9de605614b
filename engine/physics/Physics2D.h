// The 2D physics of one scene (scene.System<Physics2D>()): a Box2D world that holds the scene's
// colliders, rigid bodies and joints. Every frame it moves bodies to where code put their
// transforms, steps the world by the frame's time in equal sub-steps no longer than
// maxStepSeconds, writes simulated bodies back to their transforms and then calls trigger and
// collision handlers. Queries (points, circles, rays) see the transforms as they are when asked.
//
// Colliders without a Rigidbody2D follow their transforms. Two of them never push each other and
// report no collisions to each other (like two walls), but a trigger among them reports every
// overlap, so a trigger moved by code still notices what it meets. How: Box2D makes contacts only
// where one body is dynamic, so such colliders sit on a dynamic body of their object's, without
// gravity, with fixed rotation, a huge mass and continuous collision (simulated bodies cannot
// shove it or tunnel through it), put back where the transform says before every sub-step. The
// contact filter drops solid pairs in which neither body is a simulated (dynamic Rigidbody2D)
// one, so walls never touch walls; triggers pass the filter.
//
// Contact handlers are called once per frame after the step: Exit calls first, then Enter, then
// Stay, each in the order the colliders were enabled. An overlap that began and ended between
// two frames (within the sub-steps of one long frame) still gets Enter and Exit.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

class b2Body;
class b2Fixture;
class b2Joint;
class b2World;

namespace engine {

class Collider2D;
class GameObject;
class Joint2D;
class Rigidbody2D;
namespace physics_detail {
struct Affine2;
class ContactTracker;
class WorldCallbacks;
struct ImplicitBody;
}  // namespace physics_detail

class Physics2D final : public SceneSystem {
public:
    explicit Physics2D(Scene& scene);
    ~Physics2D() override;

    // --- settings
    Vec2 gravity() const { return _gravity; }
    void SetGravity(Vec2 g);  // none by default: nothing falls unless a level asks
    float maxStepSeconds = 1.0f / 60.0f;
    int velocityIterations = 8;
    int positionIterations = 3;
    bool autoSimulation = true;  // off: PhysicsUpdate does nothing, call Simulate yourself
    bool queriesHitTriggers = true;
    // A ray that starts inside a collider hits it at distance 0, its normal against the ray.
    bool queriesStartInColliders = true;
    // Colliders on the two layers pass through each other and report nothing.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // --- stepping
    void PhysicsUpdate() override;
    // Advances the world by `seconds` (nothing for 0) and calls the contact handlers.
    void Simulate(float seconds);
    // Brings bodies and shapes in line with transforms and component fields now. Queries and the
    // step call it; it is cheap when nothing changed.
    void SyncTransforms();

    // --- queries; results nearest the camera first (smaller world z), then oldest collider first
    Collider2D* OverlapPoint(Vec2 point, int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point,
                                             int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS);
    Collider2D* OverlapCircle(Vec2 center, float radius,
                              int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                              int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS);
    // The closest hit along the ray within `distance` (an infinite distance is capped at
    // MAX_RAY_DISTANCE); a zero direction hits nothing.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = INFINITY,
                         int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS);
    // One hit per collider, nearest first.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = INFINITY,
                                         int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS);
    static constexpr float MAX_RAY_DISTANCE = 100000.0f;

    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    // Box2D steps taken so far (diagnostics and tests).
    long stepCount() const { return _stepCount; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class Joint2D;
    friend class physics_detail::WorldCallbacks;
    friend class physics_detail::ContactTracker;

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);
    void Register(Joint2D* j);
    void Unregister(Joint2D* j);

    // Sync steps.
    void SyncRigidbody(Rigidbody2D& rb);
    void ResolveAttachment(Collider2D& c);
    void SyncCollider(Collider2D& c);
    void BuildFixtures(Collider2D& c, const physics_detail::Affine2& toBody);
    void DestroyFixtures(Collider2D& c);
    void Detach(Collider2D& c);  // fixtures gone, contacts ended, body released
    void ApplyMass(Rigidbody2D& rb);
    void SyncJoint(Joint2D& j);
    void DestroyJoint(Joint2D& j);
    void DestroyJointsOn(b2Body* body);
    void ForgetJoint(b2Joint* joint);  // Box2D destroyed it
    void ResetImplicitBodies();
    void WriteBack();
    physics_detail::ImplicitBody* AcquireImplicit(GameObject* owner);
    void ReleaseImplicit(physics_detail::ImplicitBody* body);

    // Query helpers.
    bool Passes(const Collider2D& c, int layerMask) const;
    void SortForQueries(std::vector<Collider2D*>& list) const;

    Vec2 _gravity;
    std::unique_ptr<b2World> _world;
    std::unique_ptr<physics_detail::WorldCallbacks> _callbacks;
    std::unique_ptr<physics_detail::ContactTracker> _contacts;
    b2Body* _anchorBody = nullptr;    // static, at the origin: what world-fixed joints hold on to
    uint32_t _ignoreMatrix[32] = {};  // bit b of row a: layers a and b do not collide

    std::vector<Collider2D*> _colliders;  // in registration order
    std::vector<Rigidbody2D*> _rigidbodies;
    std::vector<Joint2D*> _joints;
    std::vector<std::unique_ptr<physics_detail::ImplicitBody>> _implicitBodies;
    std::unordered_map<GameObject*, physics_detail::ImplicitBody*> _implicitByOwner;
    std::vector<float> _scratchKey;  // reused by every collider check: no allocation per query
    uint64_t _nextSerial = 1;
    bool _attachmentsDirty = false;  // a rigid body came or went: colliders choose again
    bool _stepping = false;
    long _stepCount = 0;
    float _lastStepInverse = 60.0f;  // 1 / the last sub-step, for joint reaction forces
};

}  // namespace engine
