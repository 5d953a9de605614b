// Room 002: the door that opens with its key. Tapped while the key is selected in the inventory,
// the key is used up and the room opens. Later rooms reuse it as their door; only room 002 shows
// its two tutorial messages.
#pragma once

#include "game/Interaction/UseEntityBehaviour.h"

class Level002Door : public UseEntityBehaviour {
    KH_COMPONENT(Level002Door, UseEntityBehaviour)

public:
    static constexpr int ROOM = 2;

protected:
    void OnStart() override;
    void OnEntityUsed() override;
};
