// The hooks Box2D calls during a step: which fixture pairs may touch at all (layers, and solid
// pairs where neither body is simulated), contacts that begin, and joints Box2D removed itself.
// Engine-internal.
#pragma once

#include <box2d/box2d.h>

namespace engine {
class Physics2D;
}

namespace engine::physics_detail {

class WorldCallbacks final : public b2ContactFilter,
                             public b2ContactListener,
                             public b2DestructionListener {
public:
    explicit WorldCallbacks(Physics2D& physics) : _physics(physics) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override { (void)fixture; }

private:
    Physics2D& _physics;
};

}  // namespace engine::physics_detail
