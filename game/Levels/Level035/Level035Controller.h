// Room 035: the console of colour buttons beside the door. When every button shows the colour it
// must, the buttons go still and the door opens to a chime.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
}
class Level035Button;

class Level035Controller : public engine::Behaviour {
    KH_COMPONENT(Level035Controller, engine::Behaviour)

public:
    std::vector<std::shared_ptr<engine::Sprite>> colors;  // the cycle of colours, in order
    std::vector<engine::Ref<Level035Button>> buttons;

    // Opens the room once every button shows its colour; otherwise nothing.
    void Check();
    // Every button shows its colour (a missing button never does).
    bool Solved() const;
};
