// Room 100: the ball on the track board. A press on it and a slide of the finger make one swipe,
// once the finger is SWIPE_PIXELS from where it went down; the board sends the ball along the
// track in that direction. A swipe while the ball still runs, or while the disc still turns, is
// lost: the finger goes up and presses again.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Level100Controller;

class Level100Ball : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler {
    KH_COMPONENT(Level100Ball, engine::Behaviour)

public:
    static constexpr int ROOM = 100;
    static constexpr float SWIPE_PIXELS = 25;

    engine::Ref<Level100Controller> controller;  // the board
    engine::Vec2 _tapPosition;                   // screen pixels of the press
    bool _swiped = false;                        // this press has made its swipe

    // The direction from `press` to `current` in degrees, 0..360 anticlockwise from the
    // screen's +x.
    static float SwipeAngle(engine::Vec2 press, engine::Vec2 current);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
};
