// Room 033: one button of the panel. A tap clicks it (even while the panel shakes off a wrong
// press, when the panel ignores it) and hands the press to the panel.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Level033Controller;

class Level033Button : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level033Button, engine::Behaviour)

public:
    static constexpr float PUNCH_TIME = 0.2f;  // the button sinks and comes back

    engine::Ref<Level033Controller> controller;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
