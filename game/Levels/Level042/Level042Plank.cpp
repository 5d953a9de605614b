/*
 * Steps through the plank's marks and reports the number of the current one. currentValueIndex
 * joins the two: a click advances it and starts the pointer's slide, while GetValue reads it
 * directly, so the new number counts before the pointer arrives. The codec reads and writes each
 * mark as a record.
 */
#include "game/Levels/Level042/Level042Plank.h"

#include <tuple>

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/RecordCodec.h"
#include "game/Core/Room.h"

KH_REGISTER(Level042Plank) {
    type.Field("values", &Level042Plank::values);
    type.Field("currentValueIndex", &Level042Plank::currentValueIndex);
    type.Field("selector", &Level042Plank::selector);
}

// The members of a mark as the template writes them.
constexpr auto LEVEL042_PLANK_VALUE_MEMBERS = std::make_tuple(
    Member("val", &Level042Plank::Value::val), Member("position", &Level042Plank::Value::position));

namespace engine {
void FieldCodec<Level042Plank::Value>::Read(const nlohmann::json& j, Level042Plank::Value& v,
                                            ReadContext& ctx, const std::string& p) {
    ReadRecord(j, v, ctx, p, "mark", LEVEL042_PLANK_VALUE_MEMBERS);
}

nlohmann::json FieldCodec<Level042Plank::Value>::Write(const Level042Plank::Value& v) {
    return WriteRecord(v, LEVEL042_PLANK_VALUE_MEMBERS);
}
}  // namespace engine

int Level042Plank::GetValue() const {
    // The index is a registered field and can be set from outside, so one out of range, or an
    // empty list, gives 0.
    if (currentValueIndex < 0 || currentValueIndex >= static_cast<int>(values.size())) return 0;
    return values[static_cast<size_t>(currentValueIndex)].val;
}

void Level042Plank::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Room::PlaySound("Button");
    if (values.empty()) return;
    currentValueIndex += 1;
    // With four marks the index goes 0, 1, 2, 3 and then back to 0.
    if (currentValueIndex >= static_cast<int>(values.size())) currentValueIndex = 0;
    engine::Transform* marker = values[static_cast<size_t>(currentValueIndex)].position.get();
    engine::Transform* pointer = Room::Required(*this, selector, "selector");
    // If either is absent the number has still changed; only the slide is left out.
    if (marker && pointer)
        engine::tween::LocalMoveX(pointer, marker->localPosition().x - POINTER_OFFSET, MOVE_TIME);
    Room::AdvanceHelp(HELP_DELAY);
}
