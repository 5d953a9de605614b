// Room 070: one dot of the one-stroke board. The board asks it whether the finger is on it and
// lights it (white) while the stroke has reached it; idle it is brown.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
class Collider2D;
}  // namespace engine

class Level070Dot : public engine::Behaviour {
    KH_COMPONENT(Level070Dot, engine::Behaviour)

public:
    static constexpr int ROOM = 70;

    engine::Color _colorActive{1, 1, 1, 1};                                  // reached
    engine::Color _colorInactive{0.56078434f, 0.3019608f, 0.105882354f, 1};  // idle: 143, 77, 27
    engine::Ref<engine::SpriteRenderer> _renderer;  // the dot's own picture
    engine::Ref<engine::Collider2D> _collider;      // the dot's own collider

    // Whether the world point lies on the dot.
    bool Overlap(engine::Vec2 point) const;
    void Activate();
    void Deactivate();

protected:
    void Awake() override;
};
