// Room 080: a stone button of one primary colour. Held down it sinks and makes its colour, or
// mixes it with the colour the stones already held make; let go, the colour is entered once.
// A stone is held by one finger at a time: a second finger on the same stone does nothing.
#pragma once

#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"
#include "game/Levels/Level080/Level080Controller.h"

namespace engine {
class GameObject;
}

class Level080StoneButton : public Extra::Behaviours::CacheBehaviour,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
    KH_COMPONENT(Level080StoneButton, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 80;
    static constexpr int NO_FINGER = -1000;

    engine::Ref<engine::GameObject> downObject;  // the sunk stone, shown while it is held
    Level080Controller::PuzzleColor color = Level080Controller::PuzzleColor::Red;
    engine::Ref<Level080Controller> controller;

    bool held() const { return _finger != NO_FINGER; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    int _finger = NO_FINGER;  // the pointer holding the stone down
};
