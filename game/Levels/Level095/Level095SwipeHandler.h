// Room 095: turns a press and drag on a cell into one swipe, up, right, down or left, once the
// finger has gone `_distance` from where it pressed. One swipe per press; a cell may accept
// only one direction.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/input/EventInterfaces.h"
#include "game/Levels/Level095/Level095Minigame.h"

class Level095SwipeHandler : public engine::Behaviour,
                             public engine::IPointerDownHandler,
                             public engine::IDragHandler,
                             public engine::IPointerUpHandler {
    KH_COMPONENT(Level095SwipeHandler, engine::Behaviour)

public:
    static constexpr float CIRCLE_FOURTH = 1.5707964f;  // a quarter turn, radians

    using Direction = Level095Minigame::QuattuorDirection;

    void OnSwipe(std::function<void(Direction)> handler);
    // The direction of a swipe along `v`: the nearest quarter, a diagonal going sideways.
    static Direction DirectionOf(engine::Vec2 v);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // The finger at a world point, pressed or moved, and lifted.
    void Press(engine::Vec2 world);
    void Drag(engine::Vec2 world);
    void Release() { _swiping = false; }

private:
    engine::Vec2 WorldPoint(const engine::PointerEventData& eventData) const;

    float _distance = 0.2f;
    Direction _direction = Direction::Any;
    engine::Vec2 _tapPosition;
    bool _swiping = false;
    std::function<void(Direction)> _onSwipeHandler = [](Direction) {};
};
