// Room 022: the code lock behind the row of floor buttons. Each pressed button's key is added to
// the entry: a right beginning waits for more, the whole code opens the room, and anything else
// (a wrong key at any place, or one too many) is answered at once with "Error" and a shake, and
// the entry starts again from nothing.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class Level022Controller : public engine::Behaviour {
    KH_COMPONENT(Level022Controller, engine::Behaviour)

public:
    static constexpr float SHAKE_TIME = 0.5f;
    static constexpr float SHAKE_POWER = 0.5f;

    std::string validPassword;    // the room's code, one key per button press
    std::string currentPassword;  // the keys entered so far, all right
    bool complete = false;        // the code was entered; later keys are ignored

    void EnterPasswordKey(const std::string& key);
};
