// Room 082: one ring of the dial panel. It stands at a whole number of eighths of a turn; a tap
// turns it one eighth further, anticlockwise, and 0 (its arrow on the panel's tick) is solved. In
// help mode a ring that comes to 0 is left alone from then on.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Level082Controller;

class Level082Circle : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level082Circle, engine::Behaviour)

public:
    static constexpr int ROOM = 82;
    static constexpr int POSITIONS = 8;
    static constexpr float STEP_ANGLE = 45;  // degrees, one eighth
    static constexpr float TURN_TIME = 0.3f;

    engine::Ref<Level082Controller> controller;
    int currentIndex = 0;  // eighths of a turn from the solved position, 0..7

    bool Valid() const { return currentIndex == 0; }
    void Disable() { _active = false; }
    bool active() const { return _active; }
    bool turning() const { return _turning; }

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    void TurnEnded();

    bool _active = false;
    bool _turning = false;
};
