// What a collision handler is told about a contact between two solid colliders.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;           // from the other collider towards the receiving one
    float separation = 0;  // negative while the shapes overlap
};

// Names as in the engine the game was designed on: `collider` is the OTHER collider (the one
// that came in), `otherCollider` is the receiver's own.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;       // the other collider's body, if it has one
    Rigidbody2D* otherRigidbody = nullptr;  // the receiver's
    Vec2 relativeVelocity;                  // the other's velocity minus the receiver's
    std::vector<ContactPoint2D> contacts;   // empty on exit

    GameObject* gameObject() const;
};

}  // namespace engine
