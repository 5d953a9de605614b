// Room 012: the row of notes over the door that shows how far the melody has come: one note lit
// for every string plucked right, all dark again after a wrong one.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class Level012Controller;

class Level012Progress : public engine::Behaviour {
    KH_COMPONENT(Level012Progress, engine::Behaviour)

public:
    engine::Ref<Level012Controller> controller;
    std::vector<engine::Ref<engine::GameObject>> lights;  // one per note of the melody

protected:
    void LateUpdate() override;
};
