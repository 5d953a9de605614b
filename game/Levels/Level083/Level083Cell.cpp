/*
 * Handles one tile of the pipe board: it answers which sides its pipe is open on and passes a tap
 * to the board. The tile never moves itself; the board's FlipCell decides whether and where it
 * slides.
 */
#include "game/Levels/Level083/Level083Cell.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "game/Core/Room.h"
#include "game/Levels/Level083/Level083Controller.h"

KH_REGISTER(Level083Cell) {
    type.Field("Empty", &Level083Cell::Empty);
    type.Field("controller", &Level083Cell::controller);
    type.Field("openedDirections", &Level083Cell::openedDirections);
}

bool Level083Cell::DirectionOpened(Direction direction) const {
    return std::find(openedDirections.begin(), openedDirections.end(), direction) !=
           openedDirections.end();
}

// Opposite sides lie two apart in the enum, so Left (0) gives 2, Right, and Bottom (3) gives 5 % 4
// = 1, Top.
Level083Cell::Direction Level083Cell::GetReverseDirection(Direction direction) {
    return static_cast<Direction>((static_cast<int>(direction) + 2) % 4);
}

void Level083Cell::SwitchOff() {
    SetEnabled(false);
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
}

void Level083Cell::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (!enabled()) return;
    Level083Controller* board = Room::Required(*this, controller, "controller");
    if (!board || board->Busy) return;
    board->FlipCell(this, false);
    // The walkthrough moves on whether or not the tile could move.
    Room::AdvanceHelp(HELP_DELAY);
}
