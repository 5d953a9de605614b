/*
 * Turns pointer events into swipes. Each event becomes a world point; a press stores it in
 * `_tapPosition`, and drags measure their distance from there until `_distance` is reached. The
 * press is then spent, the direction is checked against `_direction`, and the handler set through
 * `OnSwipe` is called.
 */
#include "game/Levels/Level095/Level095SwipeHandler.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "game/Core/Room.h"

KH_REGISTER(Level095SwipeHandler) {
    type.Field("_distance", &Level095SwipeHandler::_distance);
    type.Field("_direction", &Level095SwipeHandler::_direction);
    type.Field("_tapPosition", &Level095SwipeHandler::_tapPosition);
    type.Field("_swiping", &Level095SwipeHandler::_swiping);
}

void Level095SwipeHandler::OnSwipe(std::function<void(Direction)> handler) {
    // An empty std::function throws when called, so it is refused here and the handler already set
    // stays.
    if (!handler) {
        engine::Log::Error("Level095SwipeHandler " + transform()->path() +
                           ": Handler can't be null");
        return;
    }
    _onSwipeHandler = std::move(handler);
}

Level095SwipeHandler::Direction Level095SwipeHandler::DirectionOf(engine::Vec2 v) {
    constexpr float TURN = 2 * std::numbers::pi_v<float>;
    float a = std::atan2(v.y, v.x);
    if (a < 0) a += TURN;
    if (a >= TURN) a -= TURN;
    // Ties (the exact diagonals) go to the even quarter: right or left.
    const int r = static_cast<int>(std::nearbyint(a / CIRCLE_FOURTH));
    // Quarters count anticlockwise from the right, the enum clockwise from the top. Up is quarter
    // 1 and gives 0, Top; left is 2 and gives -1, wrapped to 3, Left; 350 degrees rounds to
    // quarter 4 and gives -3, wrapped to 1, Right.
    return static_cast<Direction>((((1 - r) % 4) + 4) % 4);
}

engine::Vec2 Level095SwipeHandler::WorldPoint(const engine::PointerEventData& eventData) const {
    const engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) return {};
    const engine::Vec3 at =
        camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
    return {at.x, at.y};
}

void Level095SwipeHandler::Press(engine::Vec2 world) {
    _swiping = true;
    _tapPosition = world;
}

void Level095SwipeHandler::Drag(engine::Vec2 world) {
    if (!_swiping) return;
    const engine::Vec2 v = world - _tapPosition;
    if (std::hypot(v.x, v.y) < _distance) return;
    // Cleared before the filter, so a swipe in a refused direction uses up the press too.
    _swiping = false;
    const Direction d = DirectionOf(v);
    if (_direction != Direction::Any && _direction != d) return;
    _onSwipeHandler(d);
    Room::PlaySound("Creak");
}

void Level095SwipeHandler::OnPointerDown(engine::PointerEventData& eventData) {
    Press(WorldPoint(eventData));
}

void Level095SwipeHandler::OnDrag(engine::PointerEventData& eventData) {
    Drag(WorldPoint(eventData));
}

void Level095SwipeHandler::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    Release();
}
