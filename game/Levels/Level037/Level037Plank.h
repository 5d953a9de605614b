// Room 037: one plank across the door. Tapped with the hammer selected it is knocked loose: it
// drops and fades away, and the controller counts it. The hammer is not used up: it serves for
// every plank. Anything else selected, or nothing, leaves the plank where it is.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Entity;
class Level037Controller;

class Level037Plank : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level037Plank, engine::Behaviour)

public:
    static constexpr float DROP = 1;  // local units the plank falls
    static constexpr float DROP_TIME = 0.5f;
    static constexpr float FADE_TIME = 0.5f;

    engine::Ref<Entity> targetEntity;  // the tool that knocks planks away
    engine::Ref<Level037Controller> controller;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
