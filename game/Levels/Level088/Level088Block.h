// Room 088: one sliding block of the round lock. A press moves its knob one stop further out
// (from the outermost back to the innermost) and asks the lock whether it is solved once the
// knob is there. A second press while the knob still slides finishes that slide first.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

namespace engine {
class GameObject;
}
class Level088Controller;

class Level088Block : public Extra::Behaviours::CacheBehaviour, public engine::IPointerDownHandler {
    KH_COMPONENT(Level088Block, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 88;
    static constexpr int STOPS = 4;
    static constexpr float SLIDE_TIME = 0.3f;

    int32_t _index = 0;                           // the stop the knob stands at now
    engine::Ref<Level088Controller> _controller;  // the lock
    engine::Ref<engine::GameObject> _element;     // the knob that slides

    int GetIndex() const { return _index; }
    // The lock is solved: the block takes no more presses.
    void TurnOff();
    void OnPointerDown(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
};
