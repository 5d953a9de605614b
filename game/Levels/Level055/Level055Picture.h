// Room 055: the picture hanging on one loose nail. A good shake of the phone brings it down the
// wall, and the socket it hid can take the hex key.
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/ShakeBehaviour.h"

namespace engine {
class BoxCollider2D;
}

class Level055Picture : public ShakeBehaviour {
    KH_COMPONENT(Level055Picture, ShakeBehaviour)

public:
    static constexpr float FALLEN_Y = -1.52f;  // leaning on the skirting
    static constexpr float FALL_TIME = 0.5f;
    static constexpr float HELP_DELAY = 1.1f;

    engine::Ref<engine::BoxCollider2D> holeCollider;  // the socket's, off while the picture hides it

protected:
    void OnShakeComplete() override;
};
