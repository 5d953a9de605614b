// In the last room: a tappable object that makes the hint character say the last room's hint.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/input/EventInterfaces.h"

class LastLevel : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(LastLevel, engine::Behaviour)

public:
    void OnPointerClick(engine::PointerEventData& eventData) override;
};
