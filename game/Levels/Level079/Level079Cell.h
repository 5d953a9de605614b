// Room 079: one cell of the board. Dark it shows nothing of its light; lit, its light is full. It
// knows the cells next to it, one way each, and hands a tap to the board.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "engine/render/NamedEnum.h"
#include "game/Extra/Behaviours/CacheBehaviour.h"

class Level079Controller;

class Level079Cell : public Extra::Behaviours::CacheBehaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level079Cell, Extra::Behaviours::CacheBehaviour)

public:
    static constexpr int ROOM = 79;
    static constexpr float LIGHT_TIME = 0.05f;
    static constexpr float DARK_TIME = 0.1f;

    enum class Direction { Left = 0, Top = 1, Right = 2, Bottom = 3 };

    // The cell that lies `direction` of this one.
    struct Link {
        Direction direction = Direction::Left;
        engine::Ref<Level079Cell> cell;
    };

    std::vector<Link> links;
    engine::Ref<Level079Controller> controller;
    bool _activated = false;

    // The cell of the first link that way, or null.
    Level079Cell* GetLinkedCell(Direction direction) const;
    bool Activated() const { return _activated; }
    // The light comes up; once it is full the cell counts as lit and `callback` runs.
    void Activate(std::function<void()> callback = {});
    // Dark again at once (a light still coming up stops there), the light fading out.
    void Deactivate();

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

// Templates name the ways ("Left") or give their numbers.
namespace engine {
KH_NAMED_ENUM(::Level079Cell::Direction, "Left", "Top", "Right", "Bottom")

template <>
struct FieldCodec<Level079Cell::Link> {
    static void Read(const nlohmann::json& j, Level079Cell::Link& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level079Cell::Link& v);
};
}  // namespace engine
