// Room 042: one of the result lamps, with the number it waits for on its plate. The first time
// the machine gives that number the lamp lights, and it stays lit.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class Level042Result : public engine::Behaviour {
    KH_COMPONENT(Level042Result, engine::Behaviour)

public:
    engine::Ref<engine::GameObject> activeSprite;  // the lit bulb, hidden while dark
    bool activated = false;
    int requiredValue = 0;  // the number on the lamp's plate

    void Activate();
};
