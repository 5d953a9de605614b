// Room 043: the television's touch screen under the grime. Once its cable is laid and taped in
// both places, a tap wakes it: the screen lights and the box on the other wall opens. Before
// that, and after it, a tap does nothing.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}
class Level043Tape;

class Level043TouchScreen : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level043TouchScreen, engine::Behaviour)

public:
    engine::Ref<engine::GameObject> openedBox;  // hidden at start: the open box and the lit screen
    std::vector<engine::Ref<Level043Tape>> tapes;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
