// Room 063: one symbol button of the panel beside the door. A tap adds its symbol to the code
// the panel is building.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Level063Controller;

class Level063Button : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level063Button, engine::Behaviour)

public:
    std::string symb;                            // the text this button adds to the code
    engine::Ref<Level063Controller> controller;  // the panel

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
