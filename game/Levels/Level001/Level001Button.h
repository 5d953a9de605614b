// Room 001: the bell button beside the door. Every tap rings the bell and asks the door to open;
// the room opens once. Greets the player with the first two tutorial messages.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/input/EventInterfaces.h"

class Level001Button : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level001Button, engine::Behaviour)

public:
    static constexpr int ROOM = 1;

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
