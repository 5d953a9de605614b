// What a ray cast found: the collider, where the ray met it and the surface normal there.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null: nothing was hit
    Vec2 point;
    Vec2 normal;         // unit length, pointing out of the collider towards the ray's origin
    float distance = 0;  // from the origin to `point`
    float fraction = 0;  // distance / the cast's length

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
