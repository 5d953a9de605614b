/*
 * Runs a sliding-tile circuit puzzle. One frame after Start the shuffle list is replayed as
 * instant moves; after that, each finished slide calls Check, which floods out from the source
 * tiles through facing open ports and collects the reached cells in _processedCells. Both the
 * powered views and the win test read that list, so it is rebuilt before either. When the
 * destinations are all reached, the board locks, the success handler runs and the board flies off
 * before the room opens.
 */
#include "game/Levels/Level095/Level095Minigame.h"

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/RecordCodec.h"
#include "game/Core/Room.h"
#include "game/Levels/Level095/Level095Cell.h"
#include "game/Levels/Level095/Level095Element.h"

KH_REGISTER(Level095Minigame) {
    type.Field("_rows", &Level095Minigame::_rows);
    type.Field("_columns", &Level095Minigame::_columns);
    type.Field("_cells", &Level095Minigame::_cells);
    type.Field("_shuffleSequence", &Level095Minigame::_shuffleSequence);
    type.Field("_processedCells", &Level095Minigame::_processedCells);
    type.Field("_locked", &Level095Minigame::_locked);
    type.Field("_solved", &Level095Minigame::_solved);
    type.Field("_shadow", &Level095Minigame::_shadow);
}

// The members of a move as the template writes them.
constexpr auto LEVEL095_MINIGAME_MOVE_MEMBERS =
    std::make_tuple(Member("id", &Level095Minigame::ShuffleData::id),
                    Member("direction", &Level095Minigame::ShuffleData::direction));

namespace engine {
// Reading and writing share one member table, so the names in the data stay the same both ways.
void FieldCodec<Level095Minigame::ShuffleData>::Read(const nlohmann::json& j,
                                                     Level095Minigame::ShuffleData& v,
                                                     ReadContext& ctx, const std::string& p) {
    ReadRecord(j, v, ctx, p, "move", LEVEL095_MINIGAME_MOVE_MEMBERS);
}

nlohmann::json FieldCodec<Level095Minigame::ShuffleData>::Write(
    const Level095Minigame::ShuffleData& v) {
    return WriteRecord(v, LEVEL095_MINIGAME_MOVE_MEMBERS);
}
}  // namespace engine

void Level095Minigame::Start() {
    _processedCells.clear();
    StartRoutine(ShuffleNextFrame());
}

engine::Routine Level095Minigame::ShuffleNextFrame() {
    // By the next frame every cell has found the board.
    co_await engine::NextFrame();
    Shuffle();
}

// Moves go through the cell's own Move, so a fixed tile, a filled target or the board's edge turns
// a move into nothing. Their order matters, as each starts from the layout the previous one left.
// Ids outside the list are skipped, and no Check follows.
void Level095Minigame::Shuffle() {
    for (const ShuffleData& move : _shuffleSequence)
        if (move.id >= 0 && move.id < static_cast<int>(_cells.size()))
            if (Level095Cell* cell = _cells[static_cast<size_t>(move.id)].get())
                cell->Move(move.direction, true);
}

int Level095Minigame::GetCellId(const Level095Cell* cell) const {
    if (!cell) return -1;
    for (size_t i = 0; i < _cells.size(); ++i)
        if (_cells[i].get() == cell) return static_cast<int>(i);
    return -1;
}

// Ids run row by row, and Top leads to the higher row. With 4 columns, id 5 is column 1, row 1:
// Top gives 1 + 4 * 2 = 9 and Left gives 4.
Level095Cell* Level095Minigame::GetCellInDirection(int sourceId, int port) const {
    // Keeps the division below from a zero column count, and turns the -1 of an unknown cell into
    // no neighbour.
    if (_columns <= 0 || sourceId < 0) return nullptr;
    int column = sourceId % _columns;
    int row = sourceId / _columns;
    switch (static_cast<QuattuorDirection>(port)) {
        case QuattuorDirection::Top:
            ++row;
            break;
        case QuattuorDirection::Bottom:
            --row;
            break;
        case QuattuorDirection::Right:
            ++column;
            break;
        case QuattuorDirection::Left:
            --column;
            break;
        default:
            break;
    }
    // The column is tested before the id is built: with 4 columns, Right from id 3 would otherwise
    // give 4, the first cell of the next row.
    if (row < 0 || row >= _rows || column < 0 || column >= _columns) return nullptr;
    const int id = column + _columns * row;
    // The list may hold fewer cells than rows times columns.
    if (id >= static_cast<int>(_cells.size())) return nullptr;
    return _cells[static_cast<size_t>(id)].get();
}

Level095Cell* Level095Minigame::GetCellInDirection(const Level095Cell* cell,
                                                   QuattuorDirection direction) const {
    return GetCellInDirection(GetCellId(cell), static_cast<int>(direction));
}

// Tries Top, Right, Bottom, Left and returns the first free neighbour, or null when there is none.
Level095Cell* Level095Minigame::GetNearestFreeCell(const Level095Cell* cell) const {
    for (QuattuorDirection d : {QuattuorDirection::Top, QuattuorDirection::Right,
                                QuattuorDirection::Bottom, QuattuorDirection::Left})
        if (Level095Cell* next = GetCellInDirection(cell, d); next && next->IsFree()) return next;
    return nullptr;
}

// Depth-first flood from a cell that must not be null. Cells already in the list end the
// recursion, so a closed ring of wires is walked once.
void Level095Minigame::Spread(Level095Cell* cell) {
    for (const engine::Ref<Level095Cell>& done : _processedCells)
        if (done.get() == cell) return;
    // Listed before its neighbours are visited; otherwise two joined cells would call each other
    // without end.
    _processedCells.emplace_back(cell);
    const int id = GetCellId(cell);
    for (int port = 0; port < Level095Cell::SIDES; ++port) {
        if (!cell->DirectionOpened(port)) continue;
        Level095Cell* next = GetCellInDirection(id, port);
        // Power crosses only where both touching sides are open. The facing side is two steps on:
        // port 1 meets port 3, and port 3 meets (3 + 2) % 4 = 1.
        if (next && next->DirectionOpened(Level095Cell::ConvertSource2DestinationPort(port)))
            Spread(next);
    }
}

// Looks the tile up through the cells of the last flood, so the answer is only as fresh as the
// latest Check; null counts as unpowered.
bool Level095Minigame::IsElementPoweredUp(const Level095Element* element) const {
    if (!element) return false;
    for (const engine::Ref<Level095Cell>& ref : _processedCells)
        if (const Level095Cell* cell = ref.get(); cell && cell->GetElement() == element)
            return true;
    return false;
}

void Level095Minigame::Check() {
    if (_solved) return;
    _processedCells.clear();
    _sourceCellsCache.clear();
    _destinationCellsCache.clear();
    for (const engine::Ref<Level095Cell>& ref : _cells) {
        Level095Cell* cell = ref.get();
        if (!cell || cell->IsFree()) continue;
        if (cell->GetElementType() == Level095Element::Type::Source)
            _sourceCellsCache.emplace_back(cell);
        else if (cell->GetElementType() == Level095Element::Type::Destination)
            _destinationCellsCache.emplace_back(cell);
    }
    // The sources share one list, so a region reached from one is not walked again from another.
    for (const engine::Ref<Level095Cell>& source : _sourceCellsCache)
        if (Level095Cell* cell = source.get()) Spread(cell);
    // The lamps show how far the power runs.
    for (const engine::Ref<Level095Cell>& ref : _cells)
        if (const Level095Cell* cell = ref.get(); cell && cell->GetElement())
            cell->GetElement()->ShowPower(IsElementPoweredUp(cell->GetElement()));
    // One unpowered destination ends the check here, after the views have been updated, so a
    // partly wired board still shows its progress.
    for (const engine::Ref<Level095Cell>& destination : _destinationCellsCache)
        if (!IsElementPoweredUp(destination ? destination->GetElement() : nullptr)) return;
    // Set before the handler runs, so a further Check returns at once.
    _solved = true;
    Lock();  // nothing slides while the board leaves
    _onSuccessHandler();
    Leave();
}

// The board's flight and the shadow's fade start together and last LEAVE_TIME each. Only one of
// them carries the ending, so the room is opened once.
void Level095Minigame::Leave() {
    Room::PlaySound("Spell");
    engine::SpriteRenderer* shadow = _shadow.get();
    auto flown = engine::tween::LocalMoveY(transform(), LEAVE_HEIGHT, LEAVE_TIME);
    flown.SetEase(engine::Ease::InBack);
    if (!shadow) {
        // No shadow to wait for: the room opens once the board is gone.
        flown.OnComplete([] {
            Room::PlaySound("Success");
            Room::Open();
        });
        return;
    }
    // The fade ends later, so its callback holds a Ref and looks the object up again before hiding
    // it.
    engine::Ref<engine::GameObject> shade(shadow->gameObject());
    engine::tween::Fade(shadow, 0.0f, LEAVE_TIME).SetEase(engine::Ease::InBack).OnComplete([shade] {
        if (engine::GameObject* gone = shade.get()) gone->SetActive(false);
        Room::PlaySound("Success");
        Room::Open();
    });
}

// An empty handler is logged and refused, leaving the earlier one in place, because Check calls
// the stored handler without testing it and calling an empty std::function throws.
void Level095Minigame::OnSuccess(std::function<void()> handler) {
    if (!handler) {
        engine::Log::Error("Level095Minigame " + transform()->path() + ": Handler can't be null");
        return;
    }
    _onSuccessHandler = std::move(handler);
}
