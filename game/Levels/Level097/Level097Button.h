// Room 097: the button under the lenses. It sinks under the finger and, let go, has the plate test
// the lenses.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class Level097Controller;

class Level097Button : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
    KH_COMPONENT(Level097Button, engine::Behaviour)

public:
    static constexpr int ROOM = 97;

    engine::Ref<engine::SpriteRenderer> _renderer;
    std::vector<std::shared_ptr<engine::Sprite>> _sprites;  // released, pressed
    engine::Ref<Level097Controller> _controller;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    void ShowSprite(size_t index);
};
