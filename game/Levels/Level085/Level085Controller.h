// Room 085: the circuit panel. It waits off to the side of the room until the switch box is
// tapped, then slides in: six columns of six flip tiles, the power coming in under one tile of
// the bottom row and a row of lamps over the top one. A lamp lights while an unbroken wire runs
// from the top of its tile down to the power; with every lamp lit the panel slides away and the
// door opens. Every tile starts on a piece drawn at random.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Levels/Level085/Level085Cell.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

class Level085Controller : public engine::Behaviour {
    KH_COMPONENT(Level085Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 85;
    static constexpr int COLUMNS = 6;
    static constexpr int TILES = COLUMNS * COLUMNS;
    // The last step a search takes: further than any wire a 6 x 6 panel can hold.
    static constexpr int MAX_ITERATION = 71;
    static constexpr float SLIDE_TIME = 1;
    static constexpr float LEAVE_X = 10;  // local x the solved panel slides away to
    static constexpr float LEAVE_DELAY = 0.2f;

    std::vector<engine::Ref<Level085Cell>> cells;        // the panel's tiles in child order
    std::vector<engine::Ref<Level085Cell>> lampCells;    // the tile under each lamp
    std::vector<engine::Ref<engine::GameObject>> lamps;  // lamp i lit (active) or dark
    engine::Ref<Level085Cell> energyCell;                // fed from its bottom side
    engine::Ref<engine::Collider2D> buttonCollider;      // the switch box that brings the panel

    // Bound to the switch box: the panel slides in.
    void Show();
    // After every flip: each lamp follows its wire; all lit, the panel leaves and the room opens.
    void Check();
    // Whether a wire runs from `cell`, entered from its `incomeDirection` side, to the power,
    // the search already `iteration` steps deep.
    bool CheckConnections(const Level085Cell* cell, Level085Cell::Direction incomeDirection,
                          int iteration) const;
    bool Solved() const { return _solved; }

protected:
    void Awake() override;

private:
    int IndexOf(const Level085Cell* cell) const;  // its place in `cells`, or -1
    void CollectCells();
    void LinkCells();
    void Randomise();
    void Leave();

    bool _solved = false;
};
