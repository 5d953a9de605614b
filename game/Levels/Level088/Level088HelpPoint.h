// Room 088's walkthrough: the lock's blocks turn round with its body, so the touch point of a
// block's step (and the hand beside it, its sibling) rides on an object that keeps over the
// block in the room, found by its scene path. Its world position is what the help filter and
// the walkthrough script aim at.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class Level088HelpPoint : public engine::Behaviour {
    KH_COMPONENT(Level088HelpPoint, engine::Behaviour)

public:
    static constexpr int ROOM = 88;

    std::string target;  // scene path of the room object to keep over

    // Moves over the target now (nothing while the target is not there).
    void Follow();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> _target;
};
