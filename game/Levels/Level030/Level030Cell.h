// Room 030: one lamp switch of the panel. A tap switches it on or off (its lamp fades in or out)
// and has the panel check whether the lamps now lit are exactly the ones wanted.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Level030Controller;

class Level030Cell : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level030Cell, engine::Behaviour)

public:
    static constexpr float FADE_TIME = 0.2f;
    static constexpr float HELP_DELAY = 0.3f;

    bool active = false;    // lit
    bool required = false;  // lit in the solution
    engine::Ref<Level030Controller> controller;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
