// Room 020: one cell of the colour square. A tap chooses it (its ball shrinks a little); the
// second chosen cell swaps balls with the first. Its check mark (the cell's second child) shows
// while its ball is alone of its kind in its row and its column.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class Level020Controller;

class Level020Cell : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level020Cell, engine::Behaviour)

public:
    static constexpr float CHOSEN_SCALE = 0.8f;
    static constexpr float SCALE_TIME = 0.5f;
    static constexpr float HELP_DELAY = 0.6f;

    engine::Ref<engine::SpriteRenderer> ball;  // the picture of the cell's first child
    engine::Ref<engine::GameObject> ok;        // the cell's second child: the check mark
    engine::Ref<Level020Controller> controller;
    bool selected = false;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // The ball grows back and the cell is free to be chosen again.
    void Deselect();
    bool Selected() const { return selected; }

    // Shows the cell as correct (the ball dimmed, the mark on) or not.
    void Mark(bool correct);

protected:
    void Awake() override;
};
