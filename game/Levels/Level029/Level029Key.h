// Room 029: the key hanging over the cleaner. A tap drops it into the cleaner's slot, and the
// cleaner starts.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Level029Cleaner;

class Level029Key : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level029Key, engine::Behaviour)

public:
    static constexpr float DROP_Y = -2.219f;  // local y of the slot it falls into
    static constexpr float DROP_TIME = 0.7f;
    static constexpr float HELP_DELAY = 0.8f;

    engine::Ref<Level029Cleaner> cleaner;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
