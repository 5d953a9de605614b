// Room 095: one cell of the circuit board, holding a tile or empty. A swipe on it slides its
// tile one cell that way, into an empty cell inside the board.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Levels/Level095/Level095Element.h"
#include "game/Levels/Level095/Level095Minigame.h"

class Level095SwipeHandler;

class Level095Cell : public engine::Behaviour {
    KH_COMPONENT(Level095Cell, engine::Behaviour)

public:
    static constexpr uint8_t PORT_OPENED = 1;
    static constexpr uint8_t PORT_CLOSED = 0;
    static constexpr int SIDES = 4;

    using Direction = Level095Minigame::QuattuorDirection;

    void Move(Direction direction, bool instant);
    const std::vector<uint8_t>& Ports() const;
    bool DirectionOpened(int port) const;
    static int ConvertSource2DestinationPort(int port) { return (port + 2) % SIDES; }
    Level095Element::Type GetElementType() const;
    Level095Element* GetElement() const { return _element.get(); }
    bool IsFree() const { return GetElement() == nullptr; }
    void SetElement(Level095Element* element, std::function<void()> callback);
    void SetElementInstant(Level095Element* element);

protected:
    void Awake() override;
    void Start() override;

private:
    void Take(Level095Element* element);

    engine::Ref<Level095SwipeHandler> _handler;
    engine::Ref<Level095Element> _element;
    std::vector<uint8_t> _emptyPorts = std::vector<uint8_t>(SIDES, PORT_CLOSED);
    engine::Ref<Level095Minigame> _controller;
};
