// Room 094: the spots a mirror may stand on: the grid's own children, in child order. A mirror
// let go anywhere goes to the nearest one.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

class Level094Grid : public engine::Behaviour {
    KH_COMPONENT(Level094Grid, engine::Behaviour)

public:
    static constexpr int ROOM = 94;

    std::vector<engine::Ref<engine::Transform>> _points;  // collected when the grid is made

    // The local position of the spot nearest to `originalPosition` (local, compared in x and y;
    // the first of equally near spots wins), or zero when there are no spots. Spots and mirrors
    // share one parent frame.
    engine::Vec3 GetGridPosition(engine::Vec3 originalPosition) const;

protected:
    void Awake() override;
};
