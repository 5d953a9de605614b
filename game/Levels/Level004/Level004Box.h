// Room 004: a box high on a shelf that falls when the phone is shaken: the box on the shelf goes
// and the fallen, opened box shows on the floor. The door is a separate lock of the room.
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/ShakeBehaviour.h"

namespace engine {
class GameObject;
}

class Level004Box : public ShakeBehaviour {
    KH_COMPONENT(Level004Box, ShakeBehaviour)

public:
    static constexpr int ROOM = 4;

    engine::Ref<engine::GameObject> boxOpened;  // the box shown fallen open

protected:
    void OnStart() override;
    void OnShakeComplete() override;
};
