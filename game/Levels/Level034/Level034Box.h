// Room 034: a crate nailed shut. Tapped with its tool selected in the bar, the tool prises the lid
// off (the tool is used up) and the open crate shows the dynamite inside, to be picked up.
// Anything else selected, or nothing, does nothing.
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/UseEntityBehaviour.h"

namespace engine {
class GameObject;
}

class Level034Box : public UseEntityBehaviour {
    KH_COMPONENT(Level034Box, UseEntityBehaviour)

public:
    static constexpr int ROOM = 34;

    engine::Ref<engine::GameObject> boxOpened;  // the crate with its lid off, hidden at start
    engine::Ref<engine::GameObject> dynamite;   // the item lying in the open crate, hidden at start

protected:
    void OnEntityUsed() override;
};
