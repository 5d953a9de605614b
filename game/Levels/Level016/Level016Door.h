// Room 016: the door locked with a heavy padlock. Tapped with the pistol selected, the shot
// blows the padlock away (the pistol is used up and the door shows the shot lock); the next tap
// goes through. Tapped with nothing or anything else selected, nothing happens.
#pragma once

#include <memory>

#include "game/Interaction/UseEntityBehaviour.h"

namespace engine {
class Sprite;
}

class Level016Door : public UseEntityBehaviour {
    KH_COMPONENT(Level016Door, UseEntityBehaviour)

public:
    std::shared_ptr<engine::Sprite> brokenDoor;  // the door with its padlock shot away
    bool doorBroken = false;

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void OnEntityUsed() override;
};
