// Room 052: one weight on its chain. A tap lets it down one step, six steps in all; from the
// lowest a tap hoists it back to the top. It creaks on its way and takes no taps until it hangs
// still; then the beam checks every weight.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class SpriteRenderer;
}
class Level052Controller;

class Level052Weight : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level052Weight, engine::Behaviour)

public:
    static constexpr int STEPS = 6;
    static constexpr float MOVE_TIME = 0.5f;   // one step down, or all the way up
    static constexpr float HELP_DELAY = 0.6f;  // the walkthrough's next tap, once it hangs still

    int heightIndex = 0;       // the step it hangs at, 0 (the top) to 5; the template places it
    float deltaHeight = 0.75f; // one step
    float topHeight = 4;       // its local height at step 0
    bool locked = false;       // on its way
    int requiredIndex = 0;     // the step the gauge shows for it
    engine::Ref<Level052Controller> controller;
    engine::Ref<engine::SpriteRenderer> chain;  // its chain, drawn up to the beam wherever it hangs
    float chainTop = 4.5f;                       // the local height where the chains meet the beam

    // The step after `index`: one lower, and the top again after the lowest.
    static int NextIndex(int index);
    // The local height of step `index`.
    float HeightOf(int index) const { return topHeight - deltaHeight * static_cast<float>(index); }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Hoists the weight to the top.
    void Hide();

protected:
    void Start() override;
    void LateUpdate() override;
};
