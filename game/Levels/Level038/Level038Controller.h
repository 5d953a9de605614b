// Room 038: the boxes and the order they must be opened in. The next box of the order opens; any
// other tap (a box out of turn, or one already open) closes every box with a buzz and the order
// starts again from its first box. When the last box opens, its key lies inside and the boxes
// take no more taps.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Level038Box;

class Level038Controller : public engine::Behaviour {
    KH_COMPONENT(Level038Controller, engine::Behaviour)

public:
    std::vector<engine::Ref<Level038Box>> sequence;  // the right order
    int index = 0;                                   // boxes of the order opened so far

    void TapOnBox(Level038Box* box);
};
