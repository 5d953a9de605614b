// A room object of the kit on which an item is used: tapped while its target item is selected,
// the item is used up and its reaction (the one it names, or the one on its own object) runs.
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/UseEntityBehaviour.h"

class Reaction;

class UseEntityTrigger : public UseEntityBehaviour {
    KH_COMPONENT(UseEntityTrigger, UseEntityBehaviour)

public:
    engine::Ref<Reaction> reaction;  // null: the Reaction beside it

protected:
    void OnEntityUsed() override;
};
