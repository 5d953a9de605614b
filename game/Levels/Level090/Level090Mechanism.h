// Room 090: one dial of the row over the door. A tap turns its handle one twelfth of a turn
// clockwise; the ball on the handle's tip turns back as far, so it stays upright. The dial takes
// no tap while it turns; when the turn ends the row is checked.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine
class Level090Controller;

class Level090Mechanism : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level090Mechanism, engine::Behaviour)

public:
    static constexpr int ROOM = 90;
    static constexpr int POSITIONS = 12;
    static constexpr float STEP = 30;  // degrees a position
    static constexpr float TURN_TIME = 0.5f;
    static constexpr float HELP_DELAY = 0.6f;

    engine::Ref<engine::GameObject> _handle;  // turns clockwise
    engine::Ref<engine::GameObject> _ball;    // on the handle, turns back
    int32_t _requiredIndex = 0;               // the position that opens the room
    engine::Ref<Level090Controller> _controller;
    engine::Vec3 _rotation{};      // the handle's last target angles
    engine::Vec3 _ballRotation{};  // the ball's
    int32_t _index = 0;            // the position it stands at now

    bool Valid() const { return _index == _requiredIndex; }
    // The row is solved: the dial takes no more taps.
    void TurnOff();
    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::Collider2D> _collider;
};
