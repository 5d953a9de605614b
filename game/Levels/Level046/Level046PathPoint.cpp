#include "game/Levels/Level046/Level046PathPoint.h"

KH_REGISTER(Level046PathPoint) {
    type.Field("connections", &Level046PathPoint::connections);
}

namespace engine {
void FieldCodec<Level046PathPoint::Connection>::Read(const nlohmann::json& j,
                                                     Level046PathPoint::Connection& v,
                                                     ReadContext& ctx, const std::string& p) {
    if (!j.is_object()) {
        codec_detail::WrongType(ctx, p, "a connection {\"point\", \"direction\"}", j);
        return;
    }
    for (const auto& [key, value] : j.items()) {
        const std::string at = p + "/" + key;
        if (key == "point")
            FieldCodec<Ref<Level046PathPoint>>::Read(value, v.point, ctx, at);
        else if (key == "direction")
            FieldCodec<Level046PathPoint::Direction>::Read(value, v.direction, ctx, at);
        else
            ctx.Error(at, "unknown connection value \"" + key + "\"");
    }
}

nlohmann::json FieldCodec<Level046PathPoint::Connection>::Write(
    const Level046PathPoint::Connection& v) {
    return {{"point", FieldCodec<Ref<Level046PathPoint>>::Write(v.point)},
            {"direction", FieldCodec<Level046PathPoint::Direction>::Write(v.direction)}};
}
}  // namespace engine

Level046PathPoint* Level046PathPoint::Neighbour(Direction direction) const {
    for (const Connection& c : connections)
        if (c.direction == direction) return c.point.get();
    return nullptr;
}
