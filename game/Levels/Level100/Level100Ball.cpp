#include "game/Levels/Level100/Level100Ball.h"

#include <cmath>

#include "engine/input/PointerEventData.h"
#include "game/Core/Room.h"
#include "game/Levels/Level100/Level100Center.h"
#include "game/Levels/Level100/Level100Controller.h"

KH_REGISTER(Level100Ball) {
    type.Field("controller", &Level100Ball::controller);
    type.Field("_tapPosition", &Level100Ball::_tapPosition);
    type.Field("_swiped", &Level100Ball::_swiped);
}

float Level100Ball::SwipeAngle(engine::Vec2 press, engine::Vec2 current) {
    // The reversed vector's angle, turned half a turn: always in 0..360.
    const engine::Vec2 back = press - current;
    return std::atan2(back.y, back.x) * engine::RAD2DEG + 180;
}

void Level100Ball::OnPointerDown(engine::PointerEventData& eventData) {
    _swiped = false;
    _tapPosition = eventData.position;
}

void Level100Ball::OnDrag(engine::PointerEventData& eventData) {
    if (_swiped) return;
    if ((eventData.position - _tapPosition).Length() < SWIPE_PIXELS) return;
    _swiped = true;
    Level100Controller* board = Room::Required(*this, controller, "controller");
    if (!board || !board->enabled()) return;
    // Mid-turn the disc's socket is on its way round: a ball sent there would end beside it.
    if (const Level100Center* disc = board->rotatingPart.get(); disc && disc->Turning()) return;
    Room::PlaySound("Rotate");
    board->MoveBall(SwipeAngle(_tapPosition, eventData.position));
}
