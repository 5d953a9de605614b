// Room 065: the 3D printer. Once it has printed the key it takes a tap: its lid opens on the key.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}

class Level065Printer : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level065Printer, engine::Behaviour)

public:
    engine::Ref<engine::GameObject> openedPrinter;  // the lid open on the key; hidden at first

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
