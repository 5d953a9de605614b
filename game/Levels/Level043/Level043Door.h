// Room 043: the little sliding door inside the opened box. A tap slides it aside and uncovers the
// handle behind it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/input/EventInterfaces.h"

class Level043Door : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level043Door, engine::Behaviour)

public:
    static constexpr float SLIDE = -0.5f;  // local x
    static constexpr float SLIDE_TIME = 1;
    static constexpr float HELP_DELAY = 1.1f;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
