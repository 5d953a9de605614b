// Room 100: the disc in the middle of the track board. A tap turns it a quarter turn further
// anticlockwise, taking along the point on it (and the ball, when it rests there); while it turns,
// or while the ball runs, taps do nothing.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Level100Controller;

class Level100Center : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level100Center, engine::Behaviour)

public:
    static constexpr int ROOM = 100;
    static constexpr float TURN_TIME = 0.5f;
    static constexpr float HELP_DELAY = 0.7f;

    engine::Ref<Level100Controller> controller;  // the board
    int32_t _rotation = 0;                       // quarter turns, 0..3

    int32_t GetRotation() const { return _rotation; }
    bool Turning() const { return _turning; }

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    bool _turning = false;
};
