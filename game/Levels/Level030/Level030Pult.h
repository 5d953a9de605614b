// Room 030: the console on the floor. A tap on it switches on the panel of lamp switches: the
// panel comes up from a point to full size, and the console has done its job (it takes no more
// taps).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}

class Level030Pult : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level030Pult, engine::Behaviour)

public:
    static constexpr int ROOM = 30;
    static constexpr float GROW_TIME = 0.5f;   // seconds the panel takes to come up
    static constexpr float HELP_DELAY = 0.6f;  // the walkthrough waits for the panel

    engine::Ref<engine::GameObject> field;  // the panel, inactive and shrunk to a point at start

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
