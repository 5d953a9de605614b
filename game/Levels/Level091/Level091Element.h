// Room 091: one turning element of the panel. A tap turns it on to its next angle (after the
// last the first again); it takes no tap while it turns, and the panel is checked when the turn
// ends.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine
class Level091Field;

class Level091Element : public Extra::Behaviours::CacheBehaviour,
                        public engine::IPointerClickHandler {
    KH_COMPONENT(Level091Element, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 91;
    static constexpr float TURN_TIME = 0.5f;
    static constexpr float HELP_DELAY = 0.6f;

    engine::Ref<engine::GameObject> _element;  // the part that turns
    std::vector<float> _angles;                // the local angle of each position
    int32_t _requiredAngle = 0;                // the index of the solved position
    engine::Ref<Level091Field> _controller;
    int32_t _angle = 0;  // the index of the position now
    engine::Ref<engine::Collider2D> _collider;
    bool _locked = false;  // a turn is running

    bool Valid() const { return _angle == _requiredAngle; }
    // The panel is solved: no more taps, no more turning.
    void Break();
    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
