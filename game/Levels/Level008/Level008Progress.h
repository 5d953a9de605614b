// Room 008: the row of lights over the door that shows how far the entry has come: one light
// for every cell of the sequence entered correctly, all dark again after a wrong cell.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class Level008Button;

class Level008Progress : public engine::Behaviour {
    KH_COMPONENT(Level008Progress, engine::Behaviour)

public:
    engine::Ref<Level008Button> button;
    std::vector<engine::Ref<engine::GameObject>> lights;  // one per cell of the sequence

protected:
    void LateUpdate() override;
};
