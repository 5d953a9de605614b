// Room 075: the button at the hub of a ring. It sinks under the finger and, let go, turns its
// ring one cell back with a flip. While the board is busy with a turn (or solved) it does
// nothing; a button pressed before another turn started and let go during it stays sunk until
// it is pressed again.
#pragma once

#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

class Level075Controller;

class Level075Button : public Extra::Behaviours::CacheBehaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
    KH_COMPONENT(Level075Button, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 75;
    static constexpr float PRESS_TIME = 0.13f;
    static constexpr float PRESSED_SCALE = 0.9f;
    static constexpr float HELP_DELAY = 0.3f;

    engine::Ref<Level075Controller> controller;  // the board
    int circleId = 0;                            // the ring this button turns
    bool _pushed = false;                        // pressed while the board was free

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    bool BoardFree();
};
