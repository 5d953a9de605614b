// Room 056: the code pad beside the door. A tap brings up the shared keyboard through the room's
// code lock (`controller`, which holds the code and names OnUnlocked as its reaction); the right
// code hides the keyboard and opens the room.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class LevelKeyboardController;

class Level056Keyboard : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level056Keyboard, engine::Behaviour)

public:
    engine::Ref<LevelKeyboardController> controller;  // the room's code lock

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Named as the lock's reaction to the right code in the template.
    void OnUnlocked();
};
