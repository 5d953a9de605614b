// Room 035: one of the colour buttons on the console. Each tap turns it to the next colour of the
// cycle (after the last comes the first again) and asks the console whether every button now
// shows its colour. Each colour has its own shape, so the colours are told apart without colour.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class SpriteRenderer;
}
class Level035Controller;

class Level035Button : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level035Button, engine::Behaviour)

public:
    static constexpr float HELP_DELAY = 0.5f;

    int index = 0;          // the colour shown now, in the console's cycle
    int requiredIndex = 0;  // the colour that opens the door
    engine::Ref<Level035Controller> controller;
    engine::Ref<engine::SpriteRenderer> color;  // the lens that shows the colour

    // The colour after `index` in a cycle of `count` colours: the first again after the last.
    static int NextIndex(int index, int count);

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void ShowColor();
};
