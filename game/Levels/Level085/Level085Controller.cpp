/*
 * Runs a panel of flip tiles that must carry a wire from every lamp tile to the energy tile. Awake
 * gathers the tiles, links neighbours and shuffles the pieces; Show slides the panel in. Each
 * finished flip calls Check, which searches a path for each lamp, switches the lamps to match, and
 * leaves for good once all are lit. A tile's place in the cells list is its place in the grid, and
 * the links and the path search both rest on that.
 */
#include "game/Levels/Level085/Level085Controller.h"

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "game/Core/Room.h"
#include "game/Interaction/OpenSidesPath.h"

KH_REGISTER(Level085Controller) {
    type.Field("cells", &Level085Controller::cells);
    type.Field("lampCells", &Level085Controller::lampCells);
    type.Field("lamps", &Level085Controller::lamps);
    type.Field("energyCell", &Level085Controller::energyCell);
    type.Field("buttonCollider", &Level085Controller::buttonCollider);
    type.Field("_solved", &Level085Controller::_solved);
    type.Method("Show", &Level085Controller::Show);
}

// The order matters: linking works on the collected list, and the shuffle turns the tiles in it.
void Level085Controller::Awake() {
    CollectCells();
    LinkCells();
    Randomise();
}

// The children's order becomes the grid order, from the bottom row up and left to right. A child
// without a tile is skipped, which moves later tiles one place down.
void Level085Controller::CollectCells() {
    cells.clear();
    for (engine::Transform* child : transform()->children())
        if (auto* cell = child->gameObject()->GetComponent<Level085Cell>())
            cells.emplace_back(cell);
}

void Level085Controller::LinkCells() {
    using Direction = Level085Cell::Direction;
    const int count = static_cast<int>(cells.size());
    // Null outside the list, so a panel with fewer tiles than the full grid links only those it
    // has.
    auto at = [&](int i) { return i >= 0 && i < count ? cells[static_cast<size_t>(i)] : nullptr; };
    for (int i = 0; i < count; ++i) {
        Level085Cell* cell = cells[static_cast<size_t>(i)].get();
        if (!cell) continue;
        cell->links.clear();
        const int column = i % COLUMNS;
        // Rows count upwards: the tile above is six further on.
        if (i <= TILES - COLUMNS - 1 && at(i + COLUMNS))
            cell->links.push_back({Direction::Top, at(i + COLUMNS)});
        if (i >= COLUMNS && at(i - COLUMNS))
            cell->links.push_back({Direction::Bottom, at(i - COLUMNS)});
        // Without the column tests rows would run into each other: with six columns, tile 5 ends
        // the bottom row and must not link to tile 6, which starts the next.
        if (column != COLUMNS - 1 && at(i + 1))
            cell->links.push_back({Direction::Right, at(i + 1)});
        if (column != 0 && at(i - 1)) cell->links.push_back({Direction::Left, at(i - 1)});
    }
}

// Swaps pieces directly, without the flip, its sound or a check of the lamps.
void Level085Controller::Randomise() {
    engine::Random& random = scene().random();
    for (const engine::Ref<Level085Cell>& ref : cells)
        if (Level085Cell* cell = ref.get(); cell && random.Range(0, 2) == 1)
            cell->SwitchConfiguration();
}

void Level085Controller::Show() {
    Room::PlaySound("Toggle");
    // The button is switched off so that it cannot call the panel up again.
    if (engine::Collider2D* button = buttonCollider.get()) button->SetEnabled(false);
    gameObject()->SetActive(true);
    engine::tween::LocalMoveX(transform(), 0, SLIDE_TIME).SetEase(engine::Ease::OutBack);
}

// Gives -1 for null and for a tile that is not in the list.
int Level085Controller::IndexOf(const Level085Cell* cell) const {
    if (!cell) return -1;
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].get() == cell) return static_cast<int>(i);
    return -1;
}

// Describes the panel to the shared path search by tile numbers and lets it look for a way from
// this tile to the energy tile. The callbacks read the tiles as they stand, so the answer holds
// only until the next flip.
bool Level085Controller::CheckConnections(const Level085Cell* cell,
                                          Level085Cell::Direction incomeDirection,
                                          int iteration) const {
    using Direction = Level085Cell::Direction;
    auto tile = [this](int i) -> const Level085Cell* {
        return i >= 0 && i < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(i)].get()
                                                            : nullptr;
    };
    OpenSidesPath::Board board;
    board.size = static_cast<int>(cells.size());
    // A search begun at iteration 0 gets a limit of MAX_ITERATION + 1, and a later start gets that
    // much less.
    board.depthLimit = MAX_ITERATION + 1 - iteration;
    board.isExit = [this, tile](int i) {
        // Reaching the energy tile is not enough: its shown piece must also be open at the bottom.
        const Level085Cell* at = tile(i);
        return at && at == energyCell.get() && at->DirectionOpened(Direction::Bottom);
    };
    // The neighbours in the order the panel linked them: up, down, right, left.
    board.sides = [tile](int i) {
        std::vector<int> sides;
        if (const Level085Cell* at = tile(i))
            for (const Level085Cell::Link& link : at->links)
                sides.push_back(static_cast<int>(link.direction));
        return sides;
    };
    board.neighbour = [this, tile](int i, int side) {
        if (const Level085Cell* at = tile(i))
            for (const Level085Cell::Link& link : at->links)
                if (static_cast<int>(link.direction) == side) return IndexOf(link.cell.get());
        // No link on that side, as at the panel's edge.
        return -1;
    };
    board.opens = [tile](int i, int side) {
        const Level085Cell* at = tile(i);
        return at && at->DirectionOpened(static_cast<Direction>(side));
    };
    return OpenSidesPath::Connected(board, IndexOf(cell), static_cast<int>(incomeDirection));
}

void Level085Controller::Check() {
    // A tile already turning when another one solves the panel still calls here when it opens out;
    // this keeps the ending from running twice.
    if (_solved) return;
    bool allLit = true;
    bool newlyLit = false;
    for (size_t i = 0; i < lampCells.size(); ++i) {
        const Level085Cell* cell = lampCells[i].get();
        // A lamp is lit only if its tile is open at the top and a path from there reaches the
        // energy tile. A missing tile counts as dark and so keeps the panel unsolved.
        const bool lit = cell && cell->DirectionOpened(Level085Cell::Direction::Top) &&
                         CheckConnections(cell, Level085Cell::Direction::Top, 0);
        engine::GameObject* lamp = i < lamps.size() ? lamps[i].get() : nullptr;
        // Must come before SetActive, which would wipe out the difference between a lamp just lit
        // and one already burning.
        if (lit && lamp && !lamp->activeSelf()) newlyLit = true;
        Room::SetActive(lamp, lit);
        // The loop goes on past a dark lamp so that the rest are still brought up to date.
        allLit = allLit && lit;
    }
    // Played once, however many lamps came on with this flip.
    if (newlyLit) Room::PlaySound("Electricity");
    // With no lamp tiles allLit would still be true, so an empty list is kept from counting as
    // solved.
    if (allLit && !lampCells.empty()) Leave();
}

void Level085Controller::Leave() {
    _solved = true;
    // Tiles take no new press from here on, while the panel is still in view before it slides
    // away.
    for (const engine::Ref<Level085Cell>& cell : cells)
        if (cell) cell->TurnOff();
    Room::PlaySound("Success");
    engine::GameObject* panel = gameObject();
    engine::tween::LocalMoveX(transform(), LEAVE_X, SLIDE_TIME)
        .SetEase(engine::Ease::InBack)
        .SetDelay(LEAVE_DELAY)
        .OnStart([] { Room::PlaySound("Toggle"); })
        .OnComplete([panel] {
            // The panel is put away only when the slide has ended, and the room opens after that.
            panel->SetActive(false);
            Room::PlaySound("OpenDoors");
            Room::Open();
        });
}
