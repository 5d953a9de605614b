// Room 019: one square section of the picture. A tap turns it a quarter (anticlockwise) in half
// a second; while it turns it takes no tap, and when it stops the picture is checked.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Level019Controller;

class Level019Section : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level019Section, engine::Behaviour)

public:
    static constexpr float TURN_TIME = 0.5f;
    static constexpr float HELP_DELAY = 0.6f;

    int rotationIndex = 0;  // quarter turns from upright, 0 to 3
    engine::Ref<Level019Controller> controller;
    bool locked = false;  // turning

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Turns the section to its index: at once, or over TURN_TIME the short way.
    void UpdateRotation(bool instant);

    // The index after one more quarter turn.
    static int NextIndex(int index) { return (index + 1) % 4; }

protected:
    void Start() override;
};
