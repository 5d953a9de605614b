// Room 056: the television's screen. Powered, it lights with its first channel; each use of the
// remote on it (the remote stays in the bar) fades it out and back in on the next channel, the
// last one followed by the first again.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class BoxCollider2D;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class Entity;

class Level056Tip : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level056Tip, engine::Behaviour)

public:
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float HELP_DELAY = 0.6f;

    std::vector<std::shared_ptr<engine::Sprite>> sprites;  // the channels, in turn
    engine::Ref<engine::SpriteRenderer> renderer;
    engine::Ref<engine::BoxCollider2D> collider;  // off until powered, and while it changes
    engine::Ref<Entity> targetEntity;             // the remote

    // Lights the screen on the current channel, then takes taps.
    void Activate();
    // The remote's use: the next channel.
    void UseEntity();
    int currentIndex() const { return _currentIndex; }

    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    int _currentIndex = 0;
};
