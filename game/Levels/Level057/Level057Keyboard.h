// Room 057: the switch box on the wall. A tap lowers the lamp board from under the ceiling into
// view (it overshoots a little and settles), its shadow darkening on the wall as it comes down.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class Level057Keyboard : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level057Keyboard, engine::Behaviour)

public:
    static constexpr float LOWER_TIME = 0.8f;
    static constexpr float HELP_DELAY = 0.9f;

    engine::Ref<engine::Transform> field;        // the lamp board, off under the ceiling
    engine::Ref<engine::SpriteRenderer> shadow;  // the board's shadow on the wall

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
