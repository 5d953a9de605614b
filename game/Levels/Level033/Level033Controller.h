// Room 033: the panel of buttons that bars the door. The buttons must be pressed in the order of
// `sequence` (a button may come more than once). A press out of order buzzes and shakes the panel
// (presses are ignored while it shakes) and the order starts again from its first button; the
// last press of the order shrinks the panel away and the room opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level033Button;

class Level033Controller : public engine::Behaviour {
    KH_COMPONENT(Level033Controller, engine::Behaviour)

public:
    static constexpr float SHAKE_TIME = 0.4f;
    static constexpr float SHAKE_STRENGTH = 15;  // degrees
    static constexpr int SHAKE_VIBRATO = 10;
    static constexpr float SHAKE_RANDOMNESS = 90;
    static constexpr float SHRINK_TIME = 1;

    std::vector<engine::Ref<Level033Button>> sequence;  // the right order
    int index = 0;                                      // presses of the order done
    bool locked = false;                                // shaking, or done

    void PressButton(Level033Button* button);
};
