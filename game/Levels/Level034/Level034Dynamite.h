// Room 034: the dynamite strapped to the door. Its fuse lit with the matches selected, it blows
// the door apart: the door shows its broken picture, the sticks are gone, the whole room shakes
// for a second and then the door opens.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "game/Interaction/UseEntityBehaviour.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class Level034Dynamite : public UseEntityBehaviour {
    KH_COMPONENT(Level034Dynamite, UseEntityBehaviour)

public:
    static constexpr float SHAKE_TIME = 1;
    static constexpr float SHAKE_STRENGTH = 0.5f;
    static constexpr int SHAKE_VIBRATO = 10;
    static constexpr float SHAKE_RANDOMNESS = 90;

    engine::Ref<engine::SpriteRenderer> door;      // the door's picture
    std::shared_ptr<engine::Sprite> brokenSprite;  // the door torn open by the blast

protected:
    void OnEntityUsed() override;
};
