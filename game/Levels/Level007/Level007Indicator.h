// Room 007: the gauge above the door. It fills while both buttons are held down together and
// never empties; full, it opens the room and stops.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Levels/Level007/Level007Button.h"

namespace engine {
class Transform;
}

class Level007Indicator : public engine::Behaviour {
    KH_COMPONENT(Level007Indicator, engine::Behaviour)

public:
    std::vector<engine::Ref<Level007Button>> buttons;  // the two buttons
    engine::Ref<engine::Transform> fill;               // scaled along x from its left end
    float progress = 0;
    float speed = 0.3f;      // progress per second of holding both
    float maxScale = 1.32f;  // the fill's x scale when full

protected:
    void Update() override;

private:
    bool BothHeld() const;
};
