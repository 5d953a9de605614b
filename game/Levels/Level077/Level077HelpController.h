// Room 077: in help mode the code lock takes taps from the start, so the walkthrough goes
// straight to the code.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
}

class Level077HelpController : public engine::Behaviour {
    KH_COMPONENT(Level077HelpController, engine::Behaviour)

public:
    static constexpr int ROOM = 77;

    engine::Ref<engine::Collider2D> keyboardCollider;  // the code lock

protected:
    void Start() override;
};
