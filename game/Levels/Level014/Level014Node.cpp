/*
 * Turns a finger's drag into at most one move per press: the drag gives a direction, the direction
 * a neighbour, and the piece either slides there or knocks. Piece and place point at each other,
 * and both links change as the slide starts, so the new place counts as taken while the piece is
 * still on its way. The controller is asked to check the board only on arrival.
 */
#include "game/Levels/Level014/Level014Node.h"

#include <cmath>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/RecordCodec.h"
#include "game/Core/Room.h"
#include "game/Levels/Level014/Level014Controller.h"
#include "game/Levels/Level014/Level014Element.h"

KH_REGISTER(Level014Node) {
    type.Field("tapPosition", &Level014Node::tapPosition);
    type.Field("element", &Level014Node::element);
    type.Field("requiredElement", &Level014Node::requiredElement);
    type.Field("controller", &Level014Node::controller);
    type.Field("connections", &Level014Node::connections);
    type.Field("emptyConnection", &Level014Node::emptyConnection);
    type.Field("swiped", &Level014Node::swiped);
    type.Field("speed", &Level014Node::speed);
}

// The members of a connection as the template writes them.
constexpr auto LEVEL014_NODE_CONNECTION_MEMBERS =
    std::make_tuple(Member("direction", &Level014Node::Connection::direction),
                    Member("node", &Level014Node::Connection::node));

namespace engine {
void FieldCodec<Level014Node::Connection>::Read(const nlohmann::json& j,
                                                Level014Node::Connection& v, ReadContext& ctx,
                                                const std::string& p) {
    ReadRecord(j, v, ctx, p, "connection", LEVEL014_NODE_CONNECTION_MEMBERS);
}

nlohmann::json FieldCodec<Level014Node::Connection>::Write(const Level014Node::Connection& v) {
    return WriteRecord(v, LEVEL014_NODE_CONNECTION_MEMBERS);
}
}  // namespace engine

Level014Node::Direction Level014Node::DirectionOf(engine::Vec2 from, engine::Vec2 to) {
    constexpr float DEGREES = 180.0f / 3.14159265358979f;
    // atan2 gives -180 to 180; adding 180 puts left at 0 and 360, bottom at 90, right at 180 and
    // top at 270. A movement of (30, 25) is about 39.8 degrees, so 219.8 here, which is RIGHT.
    const float a = std::atan2(to.y - from.y, to.x - from.x) * DEGREES + 180;
    if (a >= 45 && a < 135) return Direction::BOTTOM;
    if (a >= 135 && a < 225) return Direction::RIGHT;
    if (a >= 225 && a < 315) return Direction::TOP;
    // Left is the quarter that wraps around, below 45 or from 315 up, so it is what remains after
    // the other three tests.
    return Direction::LEFT;
}

const Level014Node::Connection& Level014Node::ConnectionTo(Direction direction) const {
    // The result refers into this place's own data, so it must not be kept across a change to the
    // connections.
    for (const Connection& c : connections)
        if (c.direction == direction) return c;
    return emptyConnection;
}

void Level014Node::OnPointerDown(engine::PointerEventData& eventData) {
    swiped = false;
    tapPosition = eventData.position;
}

void Level014Node::OnDrag(engine::PointerEventData& eventData) {
    if (swiped) return;
    const engine::Vec2 d{eventData.position.x - tapPosition.x,
                         eventData.position.y - tapPosition.y};
    // Distance is measured from the press, not from the last event, so a slow drag also adds up to
    // a swipe; exactly 20 pixels is not yet enough.
    if (std::sqrt(d.x * d.x + d.y * d.y) <= SWIPE_DISTANCE) return;
    // Set before the outcome is known, so a blocked swipe uses up the press too and the knock is
    // not repeated on every further drag event.
    swiped = true;
    Swipe(DirectionOf(tapPosition, eventData.position));
}

void Level014Node::Swipe(Direction direction) {
    Level014Element* piece = element.get();
    if (!piece) return;
    Level014Node* target = ConnectionTo(direction).node.get();
    if (!target || target->element) {
        // Blocked: the piece knocks against what stops it, so the player sees and hears why.
        Room::PlaySound("Tap");
        const float dx = direction == Direction::LEFT    ? -1.f
                         : direction == Direction::RIGHT ? 1.f
                                                         : 0.f;
        const float dy = direction == Direction::BOTTOM ? -1.f
                         : direction == Direction::TOP  ? 1.f
                                                        : 0.f;
        engine::Transform* t = piece->transform();
        // SetElement brings a piece to local 0, 0 under its place, so any offset in x or y means
        // it is still moving.
        const engine::Vec3 at = t->localPosition();
        // Only a piece at rest knocks; one still sliding or knocking is left to finish.
        if (std::abs(at.x) + std::abs(at.y) < 1e-4f)
            engine::tween::PunchPosition(t, {dx * BUMP, dy * BUMP, 0}, BUMP_TIME, 6, 0.5f);
        return;
    }
    // SetElement fills the target but does not clear the place left behind; without the reset
    // below, this place would still count as taken.
    target->SetElement(piece);
    element.reset();
    Room::PlaySound("Impulse");
    Room::AdvanceHelp(HELP_DELAY);
}

void Level014Node::SetElement(Level014Element* targetElement) {
    if (!targetElement) return;
    engine::Vec3 from = targetElement->transform()->position();
    // The slide is timed from the place the piece leaves, not from where it is drawn, so a piece
    // caught in motion still takes the full time: 1 unit at the default speed lasts 0.3 seconds.
    // This must be read before the node link is overwritten below.
    if (Level014Node* previous = targetElement->node.get())
        from = previous->transform()->position();
    const engine::Vec3 here = transform()->position();
    const float distance = std::hypot(here.x - from.x, here.y - from.y);
    element = engine::Ref<Level014Element>(targetElement);
    targetElement->node = engine::Ref<Level014Node>(this);
    engine::Transform* t = targetElement->transform();
    t->SetParent(transform(), true);
    // The callback holds its own reference to the controller and tests it on arrival, so it needs
    // nothing from this place by then.
    engine::Ref<Level014Controller> board = controller;
    engine::tween::LocalMove(t, {0, 0, 0}, distance * speed).OnComplete([board] {
        if (Level014Controller* c = board.get()) c->CheckPuzzle();
    });
}
