// A room object of the kit that reacts to a tap: its reaction (the one it names, or the one on
// its own object) runs. A lock that brings up the code keyboard, a switch, a lid.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Reaction;

class TapTrigger : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(TapTrigger, engine::Behaviour)

public:
    engine::Ref<Reaction> reaction;  // null: the Reaction beside it

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
