/*
 * Holds one tile or none and hands it to a neighbouring cell, while the board supplies the
 * neighbour, the lock and the win check. Move does nothing until Start has found the board on the
 * parent. An animated move locks the board until the tile arrives, then unlocks and checks it; an
 * instant move does neither.
 */
#include "game/Levels/Level095/Level095Cell.h"

#include <cstddef>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Core/Room.h"
#include "game/Levels/Level095/Level095SwipeHandler.h"

KH_REGISTER(Level095Cell) {
    type.Field("_handler", &Level095Cell::_handler);
    type.Field("_element", &Level095Cell::_element);
    type.Field("_emptyPorts", &Level095Cell::_emptyPorts);
    type.Field("_controller", &Level095Cell::_controller);
}

void Level095Cell::Awake() {
    _handler = GetComponent<Level095SwipeHandler>();
}

void Level095Cell::Start() {
    if (engine::Transform* parent = transform()->parent())
        _controller = parent->gameObject()->GetComponent<Level095Minigame>();
    if (Level095SwipeHandler* handler = _handler.get()) {
        // The handler keeps this closure, so it holds a Ref and tests it before use instead of
        // relying on the cell still being there.
        engine::Ref<Level095Cell> self(this);
        handler->OnSwipe([self](Direction direction) {
            if (self) self->Move(direction, false);
        });
    }
}

// An empty cell answers with its own closed ports, so power cannot pass through a gap.
const std::vector<uint8_t>& Level095Cell::Ports() const {
    const Level095Element* element = GetElement();
    return element ? element->Ports() : _emptyPorts;
}

bool Level095Cell::DirectionOpened(int port) const {
    const std::vector<uint8_t>& ports = Ports();
    return port >= 0 && port < static_cast<int>(ports.size()) &&
           ports[static_cast<size_t>(port)] == PORT_OPENED;
}

Level095Element::Type Level095Cell::GetElementType() const {
    const Level095Element* element = GetElement();
    return element ? element->GetElementType() : Level095Element::Type::Path;
}

void Level095Cell::Take(Level095Element* element) {
    _element = element;
    // The parent changes before the tile moves, because both position updates aim at local zero,
    // which is this cell's centre only once the tile is its child.
    if (element) element->transform()->SetParent(transform(), true);
}

void Level095Cell::SetElement(Level095Element* element, std::function<void()> callback) {
    Take(element);
    if (element) element->UpdatePosition(std::move(callback));
}

void Level095Cell::SetElementInstant(Level095Element* element) {
    Take(element);
    if (element) element->UpdatePositionInstant();
}

void Level095Cell::Move(Direction direction, bool instant) {
    Level095Minigame* puzzle = Room::Required(*this, _controller, "_controller");
    Level095Element* element = GetElement();
    if (!puzzle || puzzle->Locked() || !element || !element->CanTransit()) return;
    Level095Cell* target = puzzle->GetCellInDirection(this, direction);
    if (!target || !target->IsFree()) return;
    if (instant) {
        target->SetElementInstant(element);
    } else {
        puzzle->Lock();
        engine::Ref<Level095Minigame> board(puzzle);
        target->SetElement(element, [board] {
            if (!board) return;
            // Unlock comes before Check: a solved board is locked again inside Check, and the
            // other order would undo that lock.
            board->Unlock();
            board->Check();
        });
        Room::AdvanceHelp(Level095Minigame::HELP_DELAY);
    }
    // Cleared last, after the target has taken the tile, so the refusals above leave this cell's
    // tile in place.
    _element = nullptr;
}
