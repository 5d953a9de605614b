/*
 * Loads and saves a track point's connections and finds the neighbour in a given direction.
 * Reading and writing go through one member table, so a member added there is handled both ways.
 */
#include "game/Levels/Level046/Level046PathPoint.h"

#include <tuple>
#include "game/Core/RecordCodec.h"

KH_REGISTER(Level046PathPoint) {
    type.Field("connections", &Level046PathPoint::connections);
}

// The members of a connection as the template writes them.
constexpr auto LEVEL046_PATH_POINT_CONNECTION_MEMBERS =
    std::make_tuple(Member("point", &Level046PathPoint::Connection::point),
                    Member("direction", &Level046PathPoint::Connection::direction));

namespace engine {
void FieldCodec<Level046PathPoint::Connection>::Read(const nlohmann::json& j,
                                                     Level046PathPoint::Connection& v,
                                                     ReadContext& ctx, const std::string& p) {
    ReadRecord(j, v, ctx, p, "connection", LEVEL046_PATH_POINT_CONNECTION_MEMBERS);
}

nlohmann::json FieldCodec<Level046PathPoint::Connection>::Write(
    const Level046PathPoint::Connection& v) {
    return WriteRecord(v, LEVEL046_PATH_POINT_CONNECTION_MEMBERS);
}
}  // namespace engine

Level046PathPoint* Level046PathPoint::Neighbour(Direction direction) const {
    // The first connection with the direction decides, even if its point is null: later ones with
    // the same direction are not tried. The platform takes null as "no track" and stays where it
    // is.
    for (const Connection& c : connections)
        if (c.direction == direction) return c.point.get();
    return nullptr;
}
