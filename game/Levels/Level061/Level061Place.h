// Room 061: one socket of the board. A ball dropped on it marks it (its ball shows); a tap on a
// marked socket takes the ball out again. An empty socket ignores taps.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

class Level061Place : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level061Place, engine::Behaviour)

public:
    static constexpr int ROOM = 61;

    engine::Ref<engine::SpriteRenderer> _renderer;  // the ball in the socket: shown when marked
    engine::Ref<engine::Collider2D> _collider;      // where a dropped ball lands on it

    bool IsActive() const;
    void Activate();
    void Deactivate();
    // Whether the world point lies on this socket.
    bool Overlaps(engine::Vec3 position) const;

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
};
