// Room 052: the beam over the door the weights hang from. When every weight hangs at the step
// the gauge shows for it, a chime sounds, the weights are hoisted up out of the doorway together
// and the door opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level052Weight;

class Level052Controller : public engine::Behaviour {
    KH_COMPONENT(Level052Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 52;

    std::vector<engine::Ref<Level052Weight>> weights;  // every weight on the beam

    // Every weight is at its step (a beam without weights never is).
    bool Solved() const;
    // Opens the room once solved; otherwise nothing.
    void Check();
};
