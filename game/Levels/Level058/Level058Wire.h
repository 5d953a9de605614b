// Room 058: the gap in the cable under the ceiling, a chalk line between two cut ends. Once the
// coil of wire has been picked up the gap takes it: the new piece is laid with a crackle of
// current, and its two bare joints can then be taped.
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/UseEntityBehaviour.h"

namespace engine {
class Collider2D;
}
class Entity;

class Level058Wire : public UseEntityBehaviour {
    KH_COMPONENT(Level058Wire, UseEntityBehaviour)

public:
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float HELP_DELAY = 0.6f;

    engine::Ref<Entity> wireEntity;  // the coil of wire lying in the room
    engine::Ref<engine::Collider2D> isoLeftCollider;
    engine::Ref<engine::Collider2D> isoRightCollider;

protected:
    void OnStart() override;
    void OnEntityUsed() override;
};
