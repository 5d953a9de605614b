// Room 058: the power box on the left wall. It opens only once both joints of the new wire are
// taped; inside is the lever that opens the door.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}
class Level058Iso;

class Level058PowerBox : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level058PowerBox, engine::Behaviour)

public:
    engine::Ref<Level058Iso> isoLeft;
    engine::Ref<Level058Iso> isoRight;
    engine::Ref<engine::GameObject> openedBox;  // the open box with the lever; hidden at start

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
