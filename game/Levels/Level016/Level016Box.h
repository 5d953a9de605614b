// Room 016: the drawer of the bedside table. A tap slides it out to its open place; what lies
// inside becomes touchable once the drawer is out.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class BoxCollider2D;
}

class Level016Box : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level016Box, engine::Behaviour)

public:
    static constexpr float SLIDE_TIME = 1;     // seconds the drawer takes to come out
    static constexpr float HELP_DELAY = 1.1f;  // the walkthrough waits for the drawer

    engine::Vec3 targetPosition;  // the drawer's local place when it is out
    // What the open drawer lets the player touch (its item's collider); switched on as the
    // drawer opens. A drawer may hold nothing.
    engine::Ref<engine::BoxCollider2D> targetCollider;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
