// Room 078: the pictures on the wall have to be tapped in one order. A wrong tap shakes the room
// and starts the order over; the last right one opens the door. While a tap's answer plays (the
// shake, or the right picture's bounce) the controller is off and takes no taps.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}
class Level078Picture;

class Level078Controller : public engine::Behaviour {
    KH_COMPONENT(Level078Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 78;
    static constexpr float SHAKE_TIME = 0.5f;
    static constexpr float SHAKE_STRENGTH = 0.4f;
    static constexpr int SHAKE_VIBRATO = 10;
    static constexpr float SHAKE_RANDOMNESS = 90;
    static constexpr float PUNCH_TIME = 0.4f;
    static constexpr float PUNCH_DEPTH = 0.1f;  // a right picture bounces down this far
    static constexpr int PUNCH_VIBRATO = 10;

    std::vector<engine::Ref<Level078Picture>> password;  // the pictures in the order to tap
    engine::Ref<engine::Transform> levelTransform;       // the room, shaken on a wrong tap
    int32_t _currentPictureID = 0;                       // how many were tapped right so far

    // One tap on `picture`: the next of the order goes on, any other starts it over.
    void EnterPicture(Level078Picture* picture);
};
