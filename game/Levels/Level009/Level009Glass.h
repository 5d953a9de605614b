// Room 009: the pane of glass in front of what the room needs. The right tool used on it breaks
// it: the picture shows the broken pane and the pane no longer stands in the way of a tap.
#pragma once

#include <memory>

#include "game/Interaction/UseEntityBehaviour.h"

namespace engine {
class Sprite;
}

class Level009Glass : public UseEntityBehaviour {
    KH_COMPONENT(Level009Glass, UseEntityBehaviour)

public:
    std::shared_ptr<engine::Sprite> brokenSprite;  // the pane broken

protected:
    void OnEntityUsed() override;
};
