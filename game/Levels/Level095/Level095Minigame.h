// Room 095: the circuit board on the wall, a grid of cells with tiles and a few empty cells.
// A swipe on a tile slides it one cell into an empty neighbour. Power runs from every battery
// through sides open on both touching tiles; once it reaches every lamp, the board flies up,
// its shadow fades and the door opens. The template's solved layout is scrambled one frame
// after the start by the moves it lists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class SpriteRenderer;
}
class Level095Cell;
class Level095Element;

class Level095Minigame : public engine::Behaviour {
    KH_COMPONENT(Level095Minigame, engine::Behaviour)

public:
    static constexpr float HELP_DELAY = 1.0f;
    static constexpr float LEAVE_TIME = 1.0f;
    static constexpr float LEAVE_HEIGHT = 7.0f;

    // A side of a cell and a direction to move; Any only filters swipes.
    enum class QuattuorDirection : int32_t { Top = 0, Right = 1, Bottom = 2, Left = 3, Any = 4 };

    struct ShuffleData {
        int id = 0;  // a cell's index in `_cells`
        QuattuorDirection direction = QuattuorDirection::Top;
    };

    int Rows() const { return _rows; }
    int Columns() const { return _columns; }
    Level095Cell* GetCellInDirection(const Level095Cell* cell, QuattuorDirection direction) const;
    Level095Cell* GetCellInDirection(int sourceId, int port) const;
    int GetCellId(const Level095Cell* cell) const;
    Level095Cell* GetNearestFreeCell(const Level095Cell* cell) const;
    // Spreads power from the batteries; with every lamp reached the board is solved.
    void Check();
    bool IsElementPoweredUp(const Level095Element* element) const;
    void SetCells(std::vector<engine::Ref<Level095Cell>> cells) { _cells = std::move(cells); }
    void Lock() { _locked = true; }
    void Unlock() { _locked = false; }
    bool Locked() const { return _locked; }
    void OnSuccess(std::function<void()> handler);
    // The scramble, as the start applies it a frame late.
    void Shuffle();

protected:
    void Start() override;

private:
    engine::Routine ShuffleNextFrame();
    void Spread(Level095Cell* cell);
    void Leave();

    int _rows = 0;
    int _columns = 0;
    std::vector<engine::Ref<Level095Cell>> _cells;  // row by row from the bottom, left to right
    std::vector<ShuffleData> _shuffleSequence;
    std::vector<engine::Ref<Level095Cell>> _sourceCellsCache;
    std::vector<engine::Ref<Level095Cell>> _destinationCellsCache;
    std::vector<engine::Ref<Level095Cell>> _processedCells;
    bool _locked = false;
    bool _solved = false;
    std::function<void()> _onSuccessHandler = [] {};
    engine::Ref<engine::SpriteRenderer> _shadow;
};

namespace engine {
template <>
struct FieldCodec<Level095Minigame::ShuffleData> {
    static void Read(const nlohmann::json& j, Level095Minigame::ShuffleData& v, ReadContext& ctx,
                     const std::string& p);
    static nlohmann::json Write(const Level095Minigame::ShuffleData& v);
};
}  // namespace engine
