/*
 * Runs the sliding pipe board: it scrambles the tiles, slides a tapped one into the gap and looks
 * for a finished pipe after each animated slide. The order of `cells` is the truth about who
 * stands where, and the transforms follow it. A tap goes through FlipCell to SwitchCells, whose
 * closing tween calls Check, and Check asks CheckConnections whether the inlet leads to the
 * outlet. Busy holds taps off while something moves, and _solved lets the ending start only once.
 */
#include "game/Levels/Level083/Level083Controller.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Interaction/OpenSidesPath.h"

KH_REGISTER(Level083Controller) {
    type.Field("cells", &Level083Controller::cells);
    type.Field("Busy", &Level083Controller::Busy);
    type.Field("buttonCollider", &Level083Controller::buttonCollider);
    type.Field("_solved", &Level083Controller::_solved);
    type.Method("Show", &Level083Controller::Show);
}

using Level083Direction = Level083Cell::Direction;

void Level083Controller::Awake() {
    // Each place is looked up when its turn comes, after the slide before it has swapped `cells`.
    // With the gap beside place 2 at the start, the first slide leaves the gap at 2, the tile at 6
    // then drops into it, and the last slide leaves the gap at 6. Changing one entry breaks the
    // chain, since a tile with no gap beside it stays put.
    for (int place : SCRAMBLE) FlipCell(At(place), true);
}

Level083Cell* Level083Controller::At(int place) const {
    if (place < 0 || place >= static_cast<int>(cells.size())) return nullptr;
    return cells[static_cast<size_t>(place)].get();
}

// Rows count up from the bottom, so Top adds SIZE. The column test keeps a row from running into
// the next: place 7 is in column 3, so its Right is -1 and not 8. Top of 13 would be 17, past the
// board, and gives -1 too.
int Level083Controller::Neighbour(int place, Level083Direction direction) {
    if (place < 0 || place >= CELLS) return -1;
    const int column = place % SIZE;
    switch (direction) {
        case Level083Direction::Left:
            return column > 0 ? place - 1 : -1;
        case Level083Direction::Right:
            return column < SIZE - 1 ? place + 1 : -1;
        case Level083Direction::Top:
            return place + SIZE < CELLS ? place + SIZE : -1;
        case Level083Direction::Bottom:
            return place >= SIZE ? place - SIZE : -1;
    }
    return -1;
}

int Level083Controller::GetCellID(const Level083Cell* cell) const {
    if (!cell) return -1;
    for (size_t p = 0; p < cells.size(); ++p)
        if (cells[p].get() == cell) return static_cast<int>(p);
    return -1;
}

Level083Cell* Level083Controller::GetCellByDirection(const Level083Cell* cell,
                                                     Level083Direction direction) const {
    return At(Neighbour(GetCellID(cell), direction));
}

void Level083Controller::Show() {
    if (engine::Collider2D* button = buttonCollider.get()) button->SetEnabled(false);
    // Showing the board for the first time scrambles it, which leaves it free: busy after that.
    gameObject()->SetActive(true);
    Busy = true;
    Room::PlaySound("Wind");
    // The tween's callback may run after the controller is gone, so it holds a Ref and tests it
    // instead of using a bare `this`.
    engine::Ref<Level083Controller> self(this);
    engine::tween::LocalMoveX(transform(), 0, SHOW_TIME)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self] {
            if (self) self->Busy = false;
        });
    Room::AdvanceHelp(SHOW_HELP_DELAY);
}

void Level083Controller::FlipCell(Level083Cell* targetCell, bool fast) {
    const int place = GetCellID(targetCell);
    if (place < 0) return;
    for (Level083Direction toward : {Level083Direction::Right, Level083Direction::Left,
                                     Level083Direction::Top, Level083Direction::Bottom}) {
        // At the edge `next` is -1, for which At returns null, so the edges need no test of their
        // own here.
        const int next = Neighbour(place, toward);
        const Level083Cell* there = At(next);
        if (there && there->Empty) {
            SwitchCells(place, next, fast);
            return;
        }
    }
}

void Level083Controller::SwitchCells(int cellLeftIndex, int cellRightIndex, bool fast) {
    Level083Cell* first = At(cellLeftIndex);
    Level083Cell* second = At(cellRightIndex);
    if (!first || !second || first == second) return;
    Busy = true;
    engine::Transform* a = first->transform();
    engine::Transform* b = second->transform();
    // Both positions are read before either tile moves; otherwise the second would be sent to
    // where it already stands.
    const engine::Vec3 aAt = a->localPosition();
    const engine::Vec3 bAt = b->localPosition();
    if (fast) {
        a->SetLocalPosition(bAt);
        b->SetLocalPosition(aAt);
        Busy = false;
    } else {
        Room::PlaySound("Flip");
        engine::tween::LocalMove(a, bAt, SLIDE_TIME);
        engine::Ref<Level083Controller> self(this);
        // The gap's tween lasts 0.31 s against the tile's 0.3 s, so the visible slide is over when
        // this runs. Check comes before Busy falls, so on a solved board the cells are switched
        // off before taps could pass again.
        engine::tween::LocalMove(b, aAt, SLIDE_BACK_TIME).OnComplete([self] {
            if (!self) return;
            self->Check();
            self->Busy = false;
        });
    }
    // Swapped at once in both modes, while a slow slide is still under way: the next scramble step
    // and the later Check both rely on the new order.
    std::swap(cells[static_cast<size_t>(cellLeftIndex)],
              cells[static_cast<size_t>(cellRightIndex)]);
}

bool Level083Controller::CheckConnections(const Level083Cell* cell,
                                          Level083Direction incomeDirection, int iteration) const {
    const int start = GetCellID(cell);
    if (start < 0) return false;
    OpenSidesPath::Board board;
    board.size = static_cast<int>(cells.size());
    board.depthLimit = SEARCH_DEPTH - iteration;
    // The search works on plain place and side numbers; these callbacks translate them to cells
    // and back. Sides are the Direction values 0 to 3, so the casts must stay in step with that
    // enum.
    board.isExit = [this](int place) {
        const Level083Cell* at = At(place);
        return place == OUTLET && at && at->DirectionOpened(Level083Direction::Bottom);
    };
    board.sides = [this](int place) {
        std::vector<int> sides;
        if (const Level083Cell* at = At(place))
            for (Level083Direction side : at->openedDirections)
                sides.push_back(static_cast<int>(side));
        return sides;
    };
    board.neighbour = [](int place, int side) {
        return Neighbour(place, static_cast<Level083Direction>(side));
    };
    board.opens = [this](int place, int side) {
        const Level083Cell* at = At(place);
        return at && at->DirectionOpened(static_cast<Level083Direction>(side));
    };
    return OpenSidesPath::Connected(board, start, static_cast<int>(incomeDirection));
}

void Level083Controller::Check() {
    if (_solved) return;
    const Level083Cell* inlet = At(INLET);
    if (!inlet || !inlet->DirectionOpened(Level083Direction::Left) ||
        !CheckConnections(inlet, Level083Direction::Left, 0))
        return;
    // Set before the ending begins, so a later Check returns at the top and cannot open the door
    // twice.
    _solved = true;
    Room::PlaySound("Success");
    for (const engine::Ref<Level083Cell>& ref : cells)
        if (Level083Cell* cell = ref.get()) cell->SwitchOff();
    engine::GameObject* panel = gameObject();
    engine::Ref<engine::GameObject> gone(panel);
    engine::tween::LocalMoveX(transform(), LEAVE_X, LEAVE_TIME)
        .SetEase(engine::Ease::InBack)
        .SetDelay(LEAVE_DELAY)
        .OnStart([] { Room::PlaySound("Wind"); })
        .OnComplete([gone] {
            if (engine::GameObject* board = gone.get()) board->SetActive(false);
            Room::PlaySound("OpenDoors");
            Room::Open();
        });
}
