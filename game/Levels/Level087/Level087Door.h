// Room 087: the door, opened with the key the alchemy panel makes.
#pragma once

#include "game/Interaction/UseEntityBehaviour.h"

class Level087Door : public UseEntityBehaviour {
    KH_COMPONENT(Level087Door, UseEntityBehaviour)

public:
    static constexpr int ROOM = 87;

protected:
    void OnEntityUsed() override;
};
