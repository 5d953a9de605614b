// Room 082: the dial panel over the door. Once its cover is down its rings light up, each turned
// some eighths away from the tick above it; with every ring back on its tick the panel slides
// off to the left and the door opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level082Circle;

class Level082Controller : public engine::Behaviour {
    KH_COMPONENT(Level082Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 82;
    static constexpr float LEAVE_X = -3;  // local x the solved panel slides to
    static constexpr float LEAVE_TIME = 1;
    static constexpr float LEAVE_DELAY = 0.5f;

    std::vector<engine::Ref<Level082Circle>> circles;

    // The win test, after every turn: all rings at 0 lock them and send the panel away (once).
    void Check();
    bool solved() const { return _solved; }

private:
    bool _solved = false;
};
