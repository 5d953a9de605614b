// Room 047: the wall clock over the fridge. With the water in the fridge, a tap winds its hands
// two whole turns forward: hours go by in seconds, and the water freezes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Level047Fridge;
class Level047FridgeIce;

class Level047Clock : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level047Clock, engine::Behaviour)

public:
    static constexpr float TURN = 720;  // degrees, clockwise
    static constexpr float TURN_TIME = 4;
    static constexpr float HELP_DELAY = 4.1f;

    engine::Ref<Level047Fridge> fridge;
    engine::Ref<Level047FridgeIce> fridgeIce;  // the frosted door, switched on once time has passed

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
