// Room 044: the pull cord under the ceiling pelmet. A tap pulls it: the cord dips and springs
// back, and the panel hidden in the pelmet comes down (or, pulled again, goes back up).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Transform;
}

class Level044Rope : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level044Rope, engine::Behaviour)

public:
    static constexpr float PULL = 1;          // the cord dips this far...
    static constexpr float PULL_TIME = 0.5f;  // ... in this time
    static constexpr float BACK_TIME = 1;     // and springs back in this one
    static constexpr float PANEL_DROP = 2.72f;
    static constexpr float PANEL_TIME = 1;

    engine::Ref<engine::Transform> panel;  // the panel the cord lowers and raises
    bool panelVisible = false;             // the panel is down
    bool locked = false;                   // a pull is under way: taps go unheard
    float currentYPos = 0;                 // the cord's resting local y
    float panelDefaultPosY = 0;            // the panel's local y up in the pelmet

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void MovePanel();
};
