// Room 076: the twin-block board over the door, seven rows by five columns. A swipe on the board
// moves the red and the green block one cell that way together, each as far as it can (a wall,
// the edge or the other block keeps it where it is); the block ahead goes first, so the other can
// follow into the cell it leaves. With the red block on the red hole and the green one on the
// green hole, the board flies up and the door opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "engine/render/NamedEnum.h"

class Level076Cell;

class Level076Field : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler {
    KH_COMPONENT(Level076Field, engine::Behaviour)

public:
    enum class Direction { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    static constexpr int ROOM = 76;
    static constexpr int ROWS = 7;
    static constexpr int COLUMNS = 5;
    static constexpr float CELL_SIZE = 0.57f;
    static constexpr float SWIPE_PIXELS = 50;  // a finger must move further than this
    static constexpr float SLIDE_TIME = 0.25f;
    static constexpr float HELP_DELAY = 1.0f;
    static constexpr float LEAVE_TIME = 1.0f;
    static constexpr float LEAVE_HEIGHT = 10;  // local height the solved board flies to

    std::vector<engine::Ref<Level076Cell>> cells;  // row by row from the bottom, left to right
    engine::Ref<Level076Cell> cellBlockRed;        // where the red block stands
    engine::Ref<Level076Cell> cellBlockGreen;      // where the green block stands

    // The swipe a finger pressed at `press` and now at `pointer` (screen pixels) makes, if it has
    // gone far enough: right for -45° < angle <= 45°, up for 45° < angle <= 135°, down for
    // -135° < angle <= -45°, left otherwise.
    static bool SwipeOf(engine::Vec2 press, engine::Vec2 pointer, Direction& direction);

    // The cell at (row, column), or null off the board.
    Level076Cell* GetCell(int row, int column) const;
    // One step of both blocks that way; the board takes no swipes until they have slid there.
    void MoveBlocks(Direction direction);
    // Both blocks in their own holes: the board leaves and the room opens.
    void Check();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    // Moves the block on `from` one cell that way when it can; returns the cell it stands on.
    Level076Cell* Step(Level076Cell* from, Direction direction);
    bool RedFirst(Direction direction) const;

    engine::Vec2 _tapPosition;
    bool _readingInput = false;
};

namespace engine {
KH_NAMED_ENUM(Level076Field::Direction, "Left", "Right", "Top", "Bottom")
}  // namespace engine
