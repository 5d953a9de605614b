// Room 043: one of the two places where the laid cable is taped to the wall. Tapped with the roll
// of tape selected once the cable is laid, a strip of tape fades in over the cable. The roll is
// not used up: it serves both places.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Entity;
class Level043Wire;

class Level043Tape : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level043Tape, engine::Behaviour)

public:
    static constexpr float FADE_TIME = 1;
    static constexpr float HELP_DELAY = 1.1f;

    engine::Ref<Entity> targetEntity;  // the roll of tape
    engine::Ref<Level043Wire> wire;
    bool placed = false;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
