// Room 047: the fridge's door furred with frost once time has passed. A tap takes out the frozen
// mould.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Entity;

class Level047FridgeIce : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level047FridgeIce, engine::Behaviour)

public:
    engine::Ref<Entity> frozenBox;  // the frozen mould, into the bar

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
