// Room 055: the door behind the shutter; it takes a tap once the shutter is up.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class BoxCollider2D;
}

class Level055Door : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level055Door, engine::Behaviour)

public:
    engine::Ref<engine::BoxCollider2D> handleCollider;  // the crank's: it turns no more

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
