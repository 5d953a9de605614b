// Room 022: one of the floor buttons. A press lights it up (its own picture, a glow ring, fades
// in), and once it is bright its key goes to the code lock with a click; then it dims again and
// takes the next press. While it flashes it takes no press.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine
class Level022Controller;

class Level022Button : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level022Button, engine::Behaviour)

public:
    static constexpr float FADE_TIME = 0.2f;  // lighting up, and again dimming
    static constexpr float HELP_DELAY = 0.5f;

    std::string key;  // what a press adds to the entry
    engine::Ref<Level022Controller> controller;

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    void OnLit();

    engine::Ref<engine::SpriteRenderer> _renderer;  // the glow, clear while the button rests
    engine::Ref<engine::Collider2D> _collider;
};
