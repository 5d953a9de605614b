// Room 009: the closed bin. A tap opens it: the closed bin goes and the open one, with what it
// hides, takes its place. Any room can use it for something that opens with a tap.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}

class Level009Garbage : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level009Garbage, engine::Behaviour)

public:
    engine::Ref<engine::GameObject> openedGarbage;  // the bin shown open

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
