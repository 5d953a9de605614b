/*
 * Turns a tile between two wire pieces and answers which sides the shown piece is open on. A press
 * runs two tweens in a row, squeeze and open out, with the piece swapped between them, and only
 * then asks the panel to check its lamps. The current index decides both the picture and the open
 * sides, so the two change together in SwitchConfiguration.
 */
#include "game/Levels/Level085/Level085Cell.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/Core/RecordCodec.h"
#include "game/Core/Room.h"
#include "game/Levels/Level085/Level085Controller.h"

KH_REGISTER(Level085Cell) {
    type.Field("configurations", &Level085Cell::configurations);
    type.Field("links", &Level085Cell::links);
    type.Field("configurationViews", &Level085Cell::configurationViews);
    type.Field("controller", &Level085Cell::controller);
    type.Field("_active", &Level085Cell::_active);
    type.Field("_currentConfigurationIndex", &Level085Cell::_currentConfigurationIndex);
    type.Field("_flipping", &Level085Cell::_flipping);
}

// The members of a wire piece as the template writes them.
constexpr auto LEVEL085_CELL_CONFIGURATION_MEMBERS =
    std::make_tuple(Member("openedDirections", &Level085Cell::Configuration::openedDirections));

// The members of a link as the template writes them.
constexpr auto LEVEL085_CELL_LINK_MEMBERS = std::make_tuple(
    Member("direction", &Level085Cell::Link::direction), Member("cell", &Level085Cell::Link::cell));

namespace engine {
void FieldCodec<Level085Cell::Configuration>::Read(const nlohmann::json& j,
                                                   Level085Cell::Configuration& v, ReadContext& ctx,
                                                   const std::string& p) {
    ReadRecord(j, v, ctx, p, "wire piece", LEVEL085_CELL_CONFIGURATION_MEMBERS);
}

nlohmann::json FieldCodec<Level085Cell::Configuration>::Write(
    const Level085Cell::Configuration& v) {
    return WriteRecord(v, LEVEL085_CELL_CONFIGURATION_MEMBERS);
}

void FieldCodec<Level085Cell::Link>::Read(const nlohmann::json& j, Level085Cell::Link& v,
                                          ReadContext& ctx, const std::string& p) {
    ReadRecord(j, v, ctx, p, "link", LEVEL085_CELL_LINK_MEMBERS);
}

nlohmann::json FieldCodec<Level085Cell::Link>::Write(const Level085Cell::Link& v) {
    return WriteRecord(v, LEVEL085_CELL_LINK_MEMBERS);
}
}  // namespace engine

const std::vector<Level085Cell::Direction>& Level085Cell::CurrentConfiguration() const {
    // The result is a reference, so the empty answer has to outlive the call; one shared static
    // list serves every tile.
    static const std::vector<Direction> none;
    if (_currentConfigurationIndex < 0 ||
        _currentConfigurationIndex >= static_cast<int32_t>(configurations.size()))
        return none;
    return configurations[static_cast<size_t>(_currentConfigurationIndex)].openedDirections;
}

bool Level085Cell::DirectionOpened(Direction direction) const {
    const std::vector<Direction>& open = CurrentConfiguration();
    return std::find(open.begin(), open.end(), direction) != open.end();
}

// For Top the piece must be open at Bottom, for Left at Right.
bool Level085Cell::CanConnectFromDirection(Direction incomeDirection) const {
    return DirectionOpened(GetReverseDirection(incomeDirection));
}

// Relies on the sides being numbered in order round the tile, which puts opposites two apart: Left
// is 3, and (3 + 2) % 4 = 1 is Right.
Level085Cell::Direction Level085Cell::GetReverseDirection(Direction direction) {
    return static_cast<Direction>((static_cast<int32_t>(direction) + 2) % 4);
}

// An index with no matching picture hides them all.
void Level085Cell::ShowCurrentView() {
    for (size_t i = 0; i < configurationViews.size(); ++i)
        Room::SetActive(configurationViews[i].get(),
                        static_cast<int32_t>(i) == _currentConfigurationIndex);
}

void Level085Cell::SwitchConfiguration() {
    // Any index other than 0 goes back to 0, so pieces beyond the second are never reached from
    // here.
    _currentConfigurationIndex = _currentConfigurationIndex == 0 ? 1 : 0;
    ShowCurrentView();
}

void Level085Cell::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (_flipping || !_active) return;
    // Set before the tween starts, so a second press during the turn cannot start another one or
    // swap the piece twice.
    _flipping = true;
    engine::Transform* tile = transform();
    engine::Ref<Level085Cell> self(this);
    engine::tween::ScaleX(tile, SQUEEZED_SCALE, SQUEEZE_TIME).OnComplete([self, tile] {
        // The tile may be gone by the time a tween ends, so each callback looks it up again
        // through the reference before touching it.
        Level085Cell* cell = self.get();
        if (!cell) return;
        // Swapped at the narrowest point, where the change of picture shows least.
        cell->SwitchConfiguration();
        Room::PlaySound("Flip");
        engine::tween::ScaleX(tile, 1, SQUEEZE_TIME).OnComplete([self] {
            Level085Cell* opened = self.get();
            if (!opened) return;
            // Cleared before the check, so the panel sees this tile as finished turning.
            opened->_flipping = false;
            if (Level085Controller* panel =
                    Room::Required(*opened, opened->controller, "controller"))
                panel->Check();
        });
    });
}
