// The small result types of queries and contacts.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

// A miss leaves `collider` null, so this answers null instead of dereferencing it; a caller that
// chains on from the result has to check for null first.
Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    return collider ? collider->transform() : nullptr;
}

GameObject* Collision2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

}  // namespace engine
