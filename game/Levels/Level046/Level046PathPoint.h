// Room 046: a point of the platform's track. Its connections say which neighbouring point the
// platform reaches from here when a lever steers it that way.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/NamedEnum.h"

class Level046PathPoint : public engine::Behaviour {
    KH_COMPONENT(Level046PathPoint, engine::Behaviour)

public:
    enum class Direction { LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3 };
    // A track from this point to a neighbour, and the way a lever steers the platform along it.
    struct Connection {
        engine::Ref<Level046PathPoint> point;
        Direction direction = Direction::LEFT;
    };

    std::vector<Connection> connections;  // in the order they are tried

    // The neighbour the platform reaches going `direction` from here: the first connection
    // that way, or null when no track leaves this point that way.
    Level046PathPoint* Neighbour(Direction direction) const;
};

namespace engine {
KH_NAMED_ENUM(Level046PathPoint::Direction, "LEFT", "TOP", "RIGHT", "BOTTOM")
template <>
struct FieldCodec<Level046PathPoint::Connection> {
    static void Read(const nlohmann::json& j, Level046PathPoint::Connection& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level046PathPoint::Connection& v);
};
}  // namespace engine
