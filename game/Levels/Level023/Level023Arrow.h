// Room 023: the arrow of one dial. A tap turns it a quarter on (counter-clockwise: right, up,
// left, down, right again) over a second, during which it takes no tap; when the turn ends the
// room checks whether every arrow points its way.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Level023Controller;

class Level023Arrow : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level023Arrow, engine::Behaviour)

public:
    static constexpr float TURN_TIME = 1;
    static constexpr float HELP_DELAY = 1.1f;

    bool locked = false;    // turning
    int rotationIndex = 0;  // quarter turns the arrow shows (0 right, 1 up, 2 left, 3 down)
    int requiredIndex = 0;  // the quarter turns it must show
    engine::Ref<Level023Controller> controller;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    bool Valid() const { return rotationIndex == requiredIndex; }

    // The index after one more quarter turn: 0 to 3 in a ring (a value off the ring starts it
    // again at 0).
    static int NextIndex(int index);
};
