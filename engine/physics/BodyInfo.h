// What the physics keeps on each Box2D body (its user data): whether it belongs to a Rigidbody2D
// or follows the transform of an object without one. Engine-internal.
#pragma once

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

class b2Body;

namespace engine::physics_detail {

struct BodyInfo {
    // True for the body of an object without a Rigidbody2D. Box2D makes no contacts between two
    // non-dynamic bodies, so these are dynamic bodies without gravity, with fixed rotation and a
    // very large mass, put back where their transform says before every step.
    bool implicit = false;
    Rigidbody2D* rigidbody = nullptr;
    GameObject* owner = nullptr;
};

struct ImplicitBody {
    BodyInfo info;
    b2Body* body = nullptr;
    int colliders = 0;
};

// A body the simulation moves on its own: a Rigidbody2D of the dynamic kind. Solid contacts need
// one on at least one side; without it the two colliders merely pass through each other.
bool IsSimulatedDynamic(b2Body* body);
const BodyInfo* InfoOf(b2Body* body);

}  // namespace engine::physics_detail
