// Room 038: the padlocked door. The key from the last box opens it: the padlock fades away and
// the room opens.
#pragma once

#include "engine/core/Object.h"
#include "game/Interaction/UseEntityBehaviour.h"

namespace engine {
class SpriteRenderer;
}

class Level038Door : public UseEntityBehaviour {
    KH_COMPONENT(Level038Door, UseEntityBehaviour)

public:
    static constexpr float HINT_FADE_TIME = 0.3f;

    engine::Ref<engine::SpriteRenderer> hint;  // the padlock on the door

protected:
    void OnEntityUsed() override;
};
