// Room 097: the plate over the door with two lenses and a button. The button tests the lenses:
// one at a twelfth past the start and the other at eight twelfths (either way round) lock them,
// and the plate slides away and the door opens; anything else sounds an error.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level097Button;
class Level097Lens;

class Level097Controller : public engine::Behaviour {
    KH_COMPONENT(Level097Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 97;
    static constexpr int FIRST_TWELFTH = 1;   // 30 degrees
    static constexpr int SECOND_TWELFTH = 8;  // 240 degrees
    static constexpr float LEAVE_DELAY = 0.6f;
    static constexpr float LEAVE_TIME = 1.0f;
    static constexpr float LEAVE_X = 10.0f;

    std::vector<engine::Ref<Level097Lens>> _lens;  // the two lenses
    engine::Ref<Level097Button> _button;

    void Check();
};
