// Room 014: one place of the sliding-block board. A swipe that starts on it slides its piece to
// the neighbouring place in that direction when that place is free; a swipe towards a piece, the
// board's edge or from an empty place only knocks.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "engine/render/NamedEnum.h"

class Level014Controller;
class Level014Element;

class Level014Node : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler {
    KH_COMPONENT(Level014Node, engine::Behaviour)

public:
    enum class Direction { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3 };
    // A neighbour of the place and the swipe that leads to it.
    struct Connection {
        Direction direction = Direction::LEFT;
        engine::Ref<Level014Node> node;
    };

    static constexpr float SWIPE_DISTANCE = 20;  // pixels the finger moves before a swipe counts
    static constexpr float HELP_DELAY = 0.5f;
    static constexpr float BUMP = 0.08f;  // how far a blocked piece knocks towards its way
    static constexpr float BUMP_TIME = 0.25f;

    engine::Vec2 tapPosition;                      // the press, in screen pixels
    engine::Ref<Level014Element> element;          // the piece on this place, or none
    engine::Ref<Level014Element> requiredElement;  // the piece that belongs here
    engine::Ref<Level014Controller> controller;
    std::vector<Connection> connections;
    Connection emptyConnection;  // what a swipe without a neighbour that way finds: no place
    bool swiped = false;
    float speed = 0.3f;  // seconds per world unit of a piece's slide

    // The direction of a finger's movement from `from` to `to` (screen pixels, y up).
    static Direction DirectionOf(engine::Vec2 from, engine::Vec2 to);
    // The neighbour a swipe this way leads to: the first matching connection, else the empty one.
    const Connection& ConnectionTo(Direction direction) const;
    // Slides `targetElement` here from its place; the board is checked once it has arrived.
    void SetElement(Level014Element* targetElement);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

private:
    void Swipe(Direction direction);
};

namespace engine {
KH_NAMED_ENUM(Level014Node::Direction, "LEFT", "RIGHT", "TOP", "BOTTOM")
template <>
struct FieldCodec<Level014Node::Connection> {
    static void Read(const nlohmann::json& j, Level014Node::Connection& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level014Node::Connection& v);
};
}  // namespace engine
