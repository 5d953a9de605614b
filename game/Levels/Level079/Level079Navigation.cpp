#include "game/Levels/Level079/Level079Navigation.h"

#include <string>

#include "engine/core/GameObject.h"

KH_REGISTER(Level079Navigation) {
    type.Field("arrows", &Level079Navigation::arrows);
    type.Field("_arrowsActivated", &Level079Navigation::_arrowsActivated);
}

namespace engine {
void FieldCodec<Level079Navigation::Arrow>::Read(const nlohmann::json& j,
                                                 Level079Navigation::Arrow& v, ReadContext& ctx,
                                                 const std::string& p) {
    if (!j.is_object()) {
        codec_detail::WrongType(ctx, p, "an arrow {\"direction\", \"arrow\"}", j);
        return;
    }
    for (const auto& [key, value] : j.items()) {
        const std::string at = p + "/" + key;
        if (key == "direction")
            FieldCodec<Level079Cell::Direction>::Read(value, v.direction, ctx, at);
        else if (key == "arrow")
            FieldCodec<Ref<GameObject>>::Read(value, v.arrow, ctx, at);
        else
            ctx.Error(at, "unknown arrow value \"" + key + "\"");
    }
}

nlohmann::json FieldCodec<Level079Navigation::Arrow>::Write(const Level079Navigation::Arrow& v) {
    return {{"direction", FieldCodec<Level079Cell::Direction>::Write(v.direction)},
            {"arrow", FieldCodec<Ref<GameObject>>::Write(v.arrow)}};
}
}  // namespace engine

void Level079Navigation::UpdateArrows(const Level079Cell& cell) {
    for (const Arrow& entry : arrows)
        if (engine::GameObject* arrow = entry.arrow.get()) arrow->SetActive(false);
    _arrowsActivated = 0;
    for (const Level079Cell::Link& link : cell.links) {
        const Level079Cell* next = link.cell.get();
        if (!next || next->Activated()) continue;
        for (const Arrow& entry : arrows) {
            engine::GameObject* arrow = entry.arrow.get();
            if (!arrow || entry.direction != link.direction) continue;
            arrow->SetActive(true);
            ++_arrowsActivated;
        }
    }
}
