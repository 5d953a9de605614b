// Room 054: one jumper wire of the board. It lights when the walk passes along it and goes dark
// again when the board resets.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class Level054Jumper : public engine::Behaviour {
    KH_COMPONENT(Level054Jumper, engine::Behaviour)

public:
    std::shared_ptr<engine::Sprite> spriteOn;   // the wire with current in it
    std::shared_ptr<engine::Sprite> spriteOff;  // ... and dark
    engine::Ref<engine::SpriteRenderer> renderer;
    bool activated = false;

    // Lights the wire or puts it out, picture and state together.
    void SetActivated(bool on);

protected:
    void Awake() override;
};
