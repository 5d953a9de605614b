// Room 003: a taped box that opens with a cutting tool. Used on the box, the tool cuts it open:
// the closed box can no longer be tapped and the opened one shows what it holds. The door is a
// separate lock of the room.
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/UseEntityBehaviour.h"

namespace engine {
class GameObject;
}

class Level003Box : public UseEntityBehaviour {
    KH_COMPONENT(Level003Box, UseEntityBehaviour)

public:
    static constexpr int ROOM = 3;

    engine::Ref<engine::GameObject> openedBox;  // the box shown cut open

protected:
    void OnStart() override;
    void OnEntityUsed() override;
};
