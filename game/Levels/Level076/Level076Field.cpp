/*
 * Turns a drag into one step of both blocks and detects the win. OnPointerDown arms a swipe,
 * OnDrag spends it on MoveBlocks, and that updates the cells at once while the blocks slide after
 * them. The component is disabled during the slide; the settling callback enables it and runs
 * Check. Start must have numbered the cells first, because steps are worked out from their ids.
 */
#include "game/Levels/Level076/Level076Field.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Room.h"
#include "game/Levels/Level076/Level076Cell.h"

KH_REGISTER(Level076Field) {
    type.Field("cells", &Level076Field::cells);
    type.Field("cellBlockRed", &Level076Field::cellBlockRed);
    type.Field("cellBlockGreen", &Level076Field::cellBlockGreen);
    type.Field("_tapPosition", &Level076Field::_tapPosition);
    type.Field("_readingInput", &Level076Field::_readingInput);
}

bool Level076Field::SwipeOf(engine::Vec2 press, engine::Vec2 pointer, Direction& direction) {
    const float dx = pointer.x - press.x;
    const float dy = pointer.y - press.y;
    // Squared lengths avoid a root. A drag of (30, 40) gives exactly 2500 and doesn't count yet;
    // direction is then left unwritten.
    if (dx * dx + dy * dy <= SWIPE_PIXELS * SWIPE_PIXELS) return false;
    // The quarter bands compared on the components themselves, so a swipe at exactly 45° or
    // 135° lands in its band without an angle's rounding.
    if (dx > 0 && -dx < dy && dy <= dx)
        direction = Direction::Right;
    else if (dy > 0 && -dy <= dx && dx < dy)
        direction = Direction::Top;
    else if (dy < 0 && dy < dx && dx <= -dy)
        direction = Direction::Bottom;
    else
        direction = Direction::Left;
    return true;
}

void Level076Field::Start() {
    for (size_t i = 0; i < cells.size(); ++i)
        if (Level076Cell* cell = cells[i].get()) cell->id = static_cast<int>(i);
}

Level076Cell* Level076Field::GetCell(int row, int column) const {
    // The column needs its own test: row 1, column -1 would give index 4, the last cell of row 0,
    // and a block could slip round the edge.
    if (row < 0 || row >= ROWS || column < 0 || column >= COLUMNS) return nullptr;
    const auto index = static_cast<size_t>(column + row * COLUMNS);
    return index < cells.size() ? cells[index].get() : nullptr;
}

void Level076Field::OnPointerDown(engine::PointerEventData& eventData) {
    _readingInput = true;
    _tapPosition = eventData.position;
}

void Level076Field::OnDrag(engine::PointerEventData& eventData) {
    if (!_readingInput) return;
    Direction direction = Direction::Left;
    if (!SwipeOf(_tapPosition, eventData.position, direction)) return;
    // Cleared before the move, so further drag events of the same press do nothing until the next
    // OnPointerDown.
    _readingInput = false;  // one swipe a press
    MoveBlocks(direction);
}

// Picks the block further along the swipe. With red in column 1 and green in column 2 of one row,
// a swipe right must move green first, or red finds its target taken and stays. On a tie the
// blocks travel along different lines, so either order gives the same result.
bool Level076Field::RedFirst(Direction direction) const {
    const Level076Cell* red = cellBlockRed.get();
    const Level076Cell* green = cellBlockGreen.get();
    if (!red || !green) return true;
    switch (direction) {
        case Direction::Left:
            return red->Column() < green->Column();
        case Direction::Right:
            return !(red->Column() < green->Column());
        case Direction::Top:
            return !(red->Row() < green->Row());
        case Direction::Bottom:
            return red->Row() < green->Row();
    }
    return true;
}

// Changes the two cells' block links but not cellBlockRed or cellBlockGreen; the caller must store
// the returned cell there.
Level076Cell* Level076Field::Step(Level076Cell* from, Direction direction) {
    if (!from || !from->block) return from;
    int row = from->Row();
    int column = from->Column();
    switch (direction) {
        case Direction::Left:
            --column;
            break;
        case Direction::Right:
            ++column;
            break;
        case Direction::Top:
            // Rows count from the bottom, so up means a higher row.
            ++row;
            break;
        case Direction::Bottom:
            --row;
            break;
    }
    Level076Cell* to = GetCell(row, column);
    if (!to || !to->IsReadyForBlock()) return from;
    to->block = from->block;
    // Keeps its place on screen; the slide then carries it into the new cell.
    to->block->transform()->SetParent(to->transform(), true);
    // Emptied at once, so the block that steps second can enter this cell.
    from->block = nullptr;
    return to;
}

void Level076Field::MoveBlocks(Direction direction) {
    if (RedFirst(direction)) {
        cellBlockRed = Step(cellBlockRed.get(), direction);
        cellBlockGreen = Step(cellBlockGreen.get(), direction);
    } else {
        cellBlockGreen = Step(cellBlockGreen.get(), direction);
        cellBlockRed = Step(cellBlockRed.get(), direction);
    }
    // Off until settle runs. A swipe that moves neither block still costs the slide time, since
    // the tweens below start anyway.
    SetEnabled(false);
    const engine::Vec3 rest{0, 0, -1};
    if (Level076Cell* red = cellBlockRed.get(); red && red->block)
        engine::tween::LocalMove(red->block->transform(), rest, SLIDE_TIME);
    engine::Ref<Level076Field> self(this);
    auto settle = [self] {
        if (Level076Field* board = self.get()) {
            // Enabled before Check, because Check disables a solved board again; the other way
            // round, the solved board would take swipes.
            board->SetEnabled(true);
            board->Check();
        }
    };
    // Both slides start here and last equally long, so green's end serves for both. Without a
    // green block there is no tween to wait for, and settle runs at once.
    if (Level076Cell* green = cellBlockGreen.get(); green && green->block)
        engine::tween::LocalMove(green->block->transform(), rest, SLIDE_TIME).OnComplete(settle);
    else
        settle();
    Room::PlaySound("WindShort");
    Room::AdvanceHelp(HELP_DELAY);
}

void Level076Field::Check() {
    const Level076Cell* red = cellBlockRed.get();
    const Level076Cell* green = cellBlockGreen.get();
    if (!red || !green || red->cellType != Level076Cell::Type::HoleRed ||
        green->cellType != Level076Cell::Type::HoleGreen)
        return;
    SetEnabled(false);
    Room::PlaySound("Success");
    Room::PlaySound("Wind");
    engine::GameObject* board = gameObject();
    engine::tween::LocalMoveY(transform(), LEAVE_HEIGHT, LEAVE_TIME)
        .SetEase(engine::Ease::InBack)
        .OnComplete([board] {
            board->SetActive(false);
            Room::Open();
        });
}
