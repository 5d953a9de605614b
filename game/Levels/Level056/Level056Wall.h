// Room 056: the wall socket behind the cabinet. A tap plugs the television's cable in and the
// screen comes on.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}
class Level056Tip;

class Level056Wall : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level056Wall, engine::Behaviour)

public:
    engine::Ref<engine::GameObject> wire;  // the cable, plugged in: hidden until then
    engine::Ref<Level056Tip> tip;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
