// Room 036: the big push button that spins the rings while it is held down. Pressed it sinks and
// clicks and the rings gather speed; let go (wherever the finger has slid to) it springs back up
// with a click and the rings coast to a stop.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}
class Level036Controller;

class Level036Button : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
    KH_COMPONENT(Level036Button, engine::Behaviour)

public:
    engine::Ref<engine::GameObject> normal;  // the button up
    engine::Ref<engine::GameObject> down;    // ... and held down
    engine::Ref<Level036Controller> controller;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void Press();
    void Release();
};
