// In a room: greets the player with the hint character showing this key's text as the room starts
// (not in help mode: the walkthrough shows the way, and its filter keeps the balloon up).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class LevelMasterController : public engine::Behaviour {
    KH_COMPONENT(LevelMasterController, engine::Behaviour)

public:
    std::string helpID;  // a localization key

protected:
    void Start() override;
};
