/*
 * Turns the ball's trigger contacts into zone events for the board: the touched object's name is
 * mapped to a zone kind, and names without one are dropped before the board is looked up.
 */
#include "game/Levels/Level098/Level098Point.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/Core/Room.h"
#include "game/Levels/Level098/Level098Controller.h"

KH_REGISTER(Level098Point) {
    type.Field("_controller", &Level098Point::_controller);
}

void Level098Point::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    const auto zone = Level098Controller::ZoneOf(other->gameObject()->name);
    if (!zone) return;  // a wall, the handle
    if (Level098Controller* board = Room::Required(*this, _controller, "_controller"))
        board->EnterPoint(*zone);
}
