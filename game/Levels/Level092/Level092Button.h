// Room 092: one of the two clock buttons under the finger. It sinks while pressed (with a click)
// and comes up when let go. The drive button turns the selected hand for as long as it is held;
// the switch button, let go, picks the next hand.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class Level092Controller;

class Level092Button : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
    KH_COMPONENT(Level092Button, engine::Behaviour)

public:
    static constexpr int ROOM = 92;

    engine::Ref<Level092Controller> _controller;
    bool _activated = false;  // held now
    bool _swith = false;      // the switch button; the drive button otherwise
    std::vector<std::shared_ptr<engine::Sprite>> _sprites;  // released, pressed
    engine::Ref<engine::SpriteRenderer> _renderer;          // the button's face

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowFace(size_t index);
};
