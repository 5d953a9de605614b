// Room 085: one flip tile of the circuit panel. It carries two wire pieces and shows one of them;
// a press squeezes it flat, turns it over to the other piece with a flip and opens it out again,
// then the panel looks at its lamps. A tile still turning, or one of a solved panel, takes no
// press.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "engine/render/NamedEnum.h"

namespace engine {
class GameObject;
}
class Level085Controller;

class Level085Cell : public engine::Behaviour, public engine::IPointerDownHandler {
    KH_COMPONENT(Level085Cell, engine::Behaviour)

public:
    static constexpr int ROOM = 85;
    static constexpr float SQUEEZE_TIME = 0.25f;  // each half of a flip
    static constexpr float SQUEEZED_SCALE = 0.2f;

    enum class Direction : int32_t { Top = 0, Right = 1, Bottom = 2, Left = 3 };

    // One wire piece: the sides it is open on.
    struct Configuration {
        std::vector<Direction> openedDirections;
    };
    // A neighbouring tile and the side it lies on.
    struct Link {
        Direction direction = Direction::Top;
        engine::Ref<Level085Cell> cell;
    };

    std::vector<Configuration> configurations;  // the tile's two pieces
    std::vector<Link> links;                    // built by the panel when it is created
    std::vector<engine::Ref<engine::GameObject>> configurationViews;  // a picture per piece
    engine::Ref<Level085Controller> controller;                       // the panel
    bool _active = true;  // false once the panel is solved
    int32_t _currentConfigurationIndex = 0;

    // The open sides of the piece shown (none when the template gives no such piece).
    const std::vector<Direction>& CurrentConfiguration() const;
    bool DirectionOpened(Direction direction) const;
    // A wire coming in from a neighbour that lies `incomeDirection` of it goes on here: this
    // piece is open on the side facing back.
    bool CanConnectFromDirection(Direction incomeDirection) const;
    static Direction GetReverseDirection(Direction direction);
    // The other piece: the shown picture hides, the other one shows.
    void SwitchConfiguration();
    void TurnOff() { _active = false; }
    // Half-way through a flip or opening out again.
    bool Flipping() const { return _flipping; }

    void OnPointerDown(engine::PointerEventData& eventData) override;

private:
    void ShowCurrentView();

    bool _flipping = false;
};

namespace engine {
KH_NAMED_ENUM(Level085Cell::Direction, "Top", "Right", "Bottom", "Left")
template <>
struct FieldCodec<Level085Cell::Configuration> {
    static void Read(const nlohmann::json& j, Level085Cell::Configuration& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level085Cell::Configuration& v);
};
template <>
struct FieldCodec<Level085Cell::Link> {
    static void Read(const nlohmann::json& j, Level085Cell::Link& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level085Cell::Link& v);
};
}  // namespace engine
