// Room 090: the row of dials over the door. With every dial at its position (the cabinet's card
// shows them) the room opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level090Mechanism;

class Level090Controller : public engine::Behaviour {
    KH_COMPONENT(Level090Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 90;

    std::vector<engine::Ref<Level090Mechanism>> _mechanisms;

    // After a dial's turn: every dial right opens the room, once.
    void Check();

private:
    void TurnOff();

    bool _solved = false;
};
