// Room 091: the panel of turning elements that drops in over the door. With every element at
// its angle the panel closes by itself and the room's ending runs.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

namespace engine {
class Collider2D;
}
class Level091Controller;
class Level091Element;

class Level091Field : public Extra::Behaviours::CacheBehaviour {
    KH_COMPONENT(Level091Field, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 91;
    static constexpr float SLIDE_TIME = 0.5f;
    static constexpr float HIDDEN_Y = 5;  // local y of the panel out of sight
    static constexpr float HELP_DELAY = 0.6f;

    std::vector<engine::Ref<Level091Element>> _elements;
    engine::Ref<engine::Collider2D> _closeButtonCollider;  // the panel's close button
    engine::Ref<engine::Collider2D> _buttonCollider;       // the wall switch that shows it
    engine::Ref<Level091Controller> _controller;

    // Bound to the wall switch and to the panel's close button.
    void Show();
    void Hide();
    // After an element's turn: every element right closes the panel and opens the room.
    void Check();

private:
    bool _solved = false;
};
