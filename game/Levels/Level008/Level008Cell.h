// Room 008: one cell of the memory lock. A tap flashes it and enters its id on the lock's
// button, unless the lock is busy (the sequence playing, or another cell flashing).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Level008Button;

class Level008Cell : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level008Cell, engine::Behaviour)

public:
    static constexpr float FLASH_IN = 0.1f;
    static constexpr float FLASH_HOLD = 0.2f;  // from the start of the flash to its fade-out
    static constexpr float FLASH_OUT = 0.1f;

    engine::Ref<Level008Button> button;
    int id = 0;  // the cell's index in the button's cells

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
