// Room 053: the grate over the door. With every fastening cut a tap shakes it loose: it rattles,
// the cuts cool, and it fades away; then the door opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine
class Level053Light;

class Level053Latice : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level053Latice, engine::Behaviour)

public:
    static constexpr float SHAKE_TIME = 1;
    static constexpr float SHAKE_STRENGTH = 5;  // degrees
    static constexpr int SHAKE_VIBRATO = 10;
    static constexpr float SHAKE_RANDOMNESS = 90;
    static constexpr float FADE_TIME = 0.5f;

    engine::Ref<engine::SpriteRenderer> renderer;
    engine::Ref<engine::Collider2D> collider;
    std::vector<engine::Ref<Level053Light>> lights;  // its fastenings

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
