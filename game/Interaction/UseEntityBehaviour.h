// Base of a room object on which an item is used: tapped while its target item is selected in
// the bar, the item is used up and the room reacts in OnEntityUsed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Entity;

class UseEntityBehaviour : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(UseEntityBehaviour, engine::Behaviour)

public:
    engine::Ref<Entity> targetEntity;  // the item that must be selected

    // Uses the selected item when it is the target; otherwise nothing (the selection stays).
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // The target is used up, then the room reacts.
    void UseEntity();

protected:
    // Closed like the other kit behaviours; a room's start goes in OnStart.
    void Start() final { OnStart(); }
    // Once before the first frame; empty here.
    virtual void OnStart() {}
    // The room's reaction; it advances the help walkthrough itself where that expects it.
    virtual void OnEntityUsed() = 0;
};
