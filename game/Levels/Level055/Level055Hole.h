// Room 055: the hex socket behind the picture. The hex key goes in and the crank handle comes out
// of the wall, ready to be turned.
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/UseEntityBehaviour.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

class Level055Hole : public UseEntityBehaviour {
    KH_COMPONENT(Level055Hole, UseEntityBehaviour)

public:
    static constexpr float SHOW_TIME = 0.5f;
    static constexpr float HELP_DELAY = 0.6f;

    engine::Ref<engine::SpriteRenderer> handleRenderer;  // the crank, clear until the key is in
    engine::Ref<engine::BoxCollider2D> handleCollider;   // ... and deaf until it shows

protected:
    void OnEntityUsed() override;
};
