// Room 007: one of the two push buttons that must be held down together. A finger (or, on a
// computer, the A key for the left button and the D key for the right one) holds it down.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}

class Level007Button : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
    KH_COMPONENT(Level007Button, engine::Behaviour)

public:
    static constexpr int ROOM = 7;

    engine::Ref<engine::GameObject> stateUp;    // the button raised
    engine::Ref<engine::GameObject> stateDown;  // ... and held down
    bool activated = false;                     // held down now
    bool leftButton = false;                    // the left of the two (key A), else key D

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void Press();
    void Release();

protected:
    void Start() override;
    void Update() override;
};
