// Room 068: the wooden box on the floor, shut with a padlock. The little key from behind the
// books opens it, and the picture's parts lie inside.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/Interaction/UseEntityBehaviour.h"

namespace engine {
class GameObject;
}

class Level068Box : public UseEntityBehaviour {
    KH_COMPONENT(Level068Box, UseEntityBehaviour)

public:
    std::vector<engine::Ref<engine::GameObject>> objectsToOpen;  // shown once the box opens

protected:
    void OnEntityUsed() override;
};
