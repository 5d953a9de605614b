// Room 078: one picture on the wall; a tap hands it to the controller while it takes taps.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Level078Controller;

class Level078Picture : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level078Picture, engine::Behaviour)

public:
    static constexpr int ROOM = 78;

    engine::Ref<Level078Controller> controller;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
