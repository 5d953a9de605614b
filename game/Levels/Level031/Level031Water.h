// Room 031: the watering can, stood behind the shovel. It cannot be taken while the shovel is in
// the way: its collider comes on when the shovel is picked up.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
}
class Entity;

class Level031Water : public engine::Behaviour {
    KH_COMPONENT(Level031Water, engine::Behaviour)

public:
    engine::Ref<Entity> _shovelEntity;               // the shovel item
    engine::Ref<engine::Collider2D> _waterCollider;  // the can's collider, off at start

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShovelPicked();
    // The shovel this can listens to while active (so it stops listening to that very one).
    engine::Ref<Entity> _listenedTo;
};
