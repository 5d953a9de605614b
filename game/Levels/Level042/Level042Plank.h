// Room 042: one of the four selector planks. Its numbers are painted along it, each with a marker
// under it; a tap moves the pointer on to the next number (after the last, back to the first).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Transform;
}

class Level042Plank : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level042Plank, engine::Behaviour)

public:
    // A number of the plank and the marker the pointer stops at for it.
    struct Value {
        int val = 0;
        engine::Ref<engine::Transform> position;
    };

    static constexpr float MOVE_TIME = 0.5f;
    static constexpr float POINTER_OFFSET =
        0.02f;  // the pointer's tip sits a little left of centre
    static constexpr float HELP_DELAY = 0.6f;

    std::vector<Value> values;                // the numbers, left to right
    int currentValueIndex = 0;                // the number the pointer shows
    engine::Ref<engine::Transform> selector;  // the pointer

    int GetValue() const;
    void OnPointerClick(engine::PointerEventData& eventData) override;
};

namespace engine {
template <>
struct FieldCodec<Level042Plank::Value> {
    static void Read(const nlohmann::json& j, Level042Plank::Value& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level042Plank::Value& v);
};
}  // namespace engine
