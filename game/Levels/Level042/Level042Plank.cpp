#include "game/Levels/Level042/Level042Plank.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Room.h"

KH_REGISTER(Level042Plank) {
    type.Field("values", &Level042Plank::values);
    type.Field("currentValueIndex", &Level042Plank::currentValueIndex);
    type.Field("selector", &Level042Plank::selector);
}

namespace engine {
void FieldCodec<Level042Plank::Value>::Read(const nlohmann::json& j, Level042Plank::Value& v,
                                            ReadContext& ctx, const std::string& p) {
    if (!j.is_object()) {
        codec_detail::WrongType(ctx, p, "a plank value {\"val\", \"position\"}", j);
        return;
    }
    for (const auto& [key, value] : j.items()) {
        const std::string at = p + "/" + key;
        if (key == "val")
            FieldCodec<int>::Read(value, v.val, ctx, at);
        else if (key == "position")
            FieldCodec<Ref<Transform>>::Read(value, v.position, ctx, at);
        else
            ctx.Error(at, "unknown key of a plank value (its keys: val, position)");
    }
}

nlohmann::json FieldCodec<Level042Plank::Value>::Write(const Level042Plank::Value& v) {
    return {{"val", v.val}, {"position", FieldCodec<Ref<Transform>>::Write(v.position)}};
}
}  // namespace engine

int Level042Plank::GetValue() const {
    if (currentValueIndex < 0 || currentValueIndex >= static_cast<int>(values.size())) return 0;
    return values[static_cast<size_t>(currentValueIndex)].val;
}

void Level042Plank::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Room::PlaySound("Button");
    if (values.empty()) return;
    currentValueIndex += 1;
    if (currentValueIndex >= static_cast<int>(values.size())) currentValueIndex = 0;
    engine::Transform* marker = values[static_cast<size_t>(currentValueIndex)].position.get();
    engine::Transform* pointer = Room::Required(*this, selector, "selector");
    if (marker && pointer)
        engine::tween::LocalMoveX(pointer, marker->localPosition().x - POINTER_OFFSET, MOVE_TIME);
    Room::AdvanceHelp(HELP_DELAY);
}
