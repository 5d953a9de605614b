// Room 034: the steel door. Tapped with the dynamite selected, the sticks are strapped to it (the
// item is used up and the dynamite shows on the door, where the matches can light its fuse).
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/UseEntityBehaviour.h"

namespace engine {
class GameObject;
}

class Level034Door : public UseEntityBehaviour {
    KH_COMPONENT(Level034Door, UseEntityBehaviour)

public:
    engine::Ref<engine::GameObject> dynamite;  // the dynamite strapped to the door, hidden at start

protected:
    void OnEntityUsed() override;
};
