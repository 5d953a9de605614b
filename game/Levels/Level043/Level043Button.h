// Room 043: the handle behind the little door. A tap pulls it down its slot, and when it is down
// the room opens.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/input/EventInterfaces.h"

class Level043Button : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level043Button, engine::Behaviour)

public:
    static constexpr float PULL = -0.6f;  // local y
    static constexpr float PULL_TIME = 1;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
