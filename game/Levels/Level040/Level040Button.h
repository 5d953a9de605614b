// Room 040: a slider knob of the panel. It stands at one of seven places down its slot (0 at the
// top); a tap moves it one place down, from the bottom back to the top, and when it has arrived
// the panel looks whether the sliders show a figure. While it moves it takes no tap.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Level040Controller;

class Level040Button : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level040Button, engine::Behaviour)

public:
    static constexpr int LAST_INDEX = 6;      // seven places, 0..6
    static constexpr float STEP = 0.6f;       // local y between two places
    static constexpr float MOVE_TIME = 0.4f;  // one place down, or back up to the top
    static constexpr float HELP_DELAY = 0.5f;

    int index = 0;       // the place the knob stands at (the template gives the start)
    bool busy = false;   // moving: taps are ignored
    float zeroY = 1.75f; // local y of place 0
    engine::Ref<Level040Controller> controller;

    // Local y of a place.
    float PlaceY(int place) const { return zeroY - STEP * static_cast<float>(place); }

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
