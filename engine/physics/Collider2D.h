// Base of the 2D colliders: a shape that follows its object's world transform (position, rotation
// and scale), is found by queries and pointer hit tests, and blocks rigid bodies or, as a trigger,
// only reports overlaps. Disabling it takes it out of the world; contacts it had end with Exit.
// A collider belongs to the nearest Rigidbody2D on its object or above it; without one it gets a
// body of its own object's that is moved by setting the transform.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Physics2D;
class Rigidbody2D;
namespace physics_detail {
struct Affine2;
struct ShapePiece;
struct ImplicitBody;
class ContactTracker;
}  // namespace physics_detail

class Collider2D : public Behaviour {
    KH_COMPONENT(Collider2D, Behaviour)

public:
    ~Collider2D() override;

    bool isTrigger = false;
    Vec2 offset;              // in the object's local space, before its scale
    float friction = 0.4f;    // against solid colliders
    float bounciness = 0.0f;  // 0 = no bounce, 1 = full

    // Whether the world point lies inside the collider as it stands now. A disabled collider, or
    // one whose rigid body is switched off, contains nothing.
    bool OverlapPoint(Vec2 point) const;
    // The world box around the collider's shape; a zero-size box at the object when it has none.
    Bounds bounds() const;
    // The Rigidbody2D it moves with, or null when it follows its transform on its own.
    Rigidbody2D* attachedRigidbody() const { return _rigidbody; }
    // Whether it touches the other collider now (as of the last physics step).
    bool IsTouching(const Collider2D* other) const;
    // Whether it has a shape in the world at the moment.
    bool isSimulated() const { return !_fixtures.empty(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The collider's own parameters for change detection (size, radius, points...).
    virtual void AppendShapeKey(std::vector<float>& key) const = 0;
    // Its shape in body space, given the map from the object's local space to body space.
    virtual void BuildPieces(const physics_detail::Affine2& toBody,
                             std::vector<physics_detail::ShapePiece>& out) const = 0;

private:
    friend class Physics2D;
    friend class Rigidbody2D;
    friend class physics_detail::ContactTracker;

    enum class Attachment { Unresolved, Rigidbody, Implicit, Unsimulated };

    Physics2D* _physics = nullptr;
    uint64_t _serial = 0;  // registration order: keeps every walk over colliders deterministic
    Attachment _attachment = Attachment::Unresolved;
    Transform* _attachParent = nullptr;  // the parent when the attachment was chosen
    Rigidbody2D* _rigidbody = nullptr;
    physics_detail::ImplicitBody* _implicit = nullptr;
    b2Body* _body = nullptr;
    std::vector<b2Fixture*> _fixtures;
    // What the fixtures were built from: the map to body space and the collider's parameters,
    // plus the world matrices they were last checked against (unchanged matrices: no work).
    std::vector<float> _builtKey;
    float _checkedWorld[6] = {}, _checkedBodyWorld[6] = {};  // the 2D parts
    bool _checked = false;
    int _builtLayer = 0;
    bool _warnedShape = false;
};

}  // namespace engine
