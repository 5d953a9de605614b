// Room 047: a piece of furniture that opens with a tap (the table's drawer, a cupboard's door)
// and shows what is inside.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}

class Level047Box : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level047Box, engine::Behaviour)

public:
    engine::Ref<engine::GameObject> openedState;  // the piece opened, shown by the tap

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
