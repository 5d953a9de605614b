// One key of the on-screen keyboard: a tap types its character ("c" clears, "x" closes).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class KeyboardController;

class KeyboardButton : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(KeyboardButton, engine::Behaviour)

public:
    std::string character;
    engine::Ref<KeyboardController> controller;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
