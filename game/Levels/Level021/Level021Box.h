// Room 021: the tool locker on the right wall. A tap swings it open: the shut locker goes and the
// open one (with its tools on their hooks) stands in its place.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}

class Level021Box : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level021Box, engine::Behaviour)

public:
    // What is shown instead of the shut locker: the locker standing open, tools and all.
    engine::Ref<engine::GameObject> closedBox;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
