// Room 083: one tile of the sliding pipe board, or the gap. Its pipe is open on the sides the
// template lists; a tap slides it into the gap beside it, if there is one, unless the board is
// still moving.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

class Level083Controller;

class Level083Cell : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level083Cell, engine::Behaviour)

public:
    static constexpr int ROOM = 83;
    static constexpr float HELP_DELAY = 0.3f;

    enum class Direction : int32_t { Left = 0, Top = 1, Right = 2, Bottom = 3 };

    bool Empty = false;                          // the gap
    engine::Ref<Level083Controller> controller;  // the board
    std::vector<Direction> openedDirections;     // the sides the pipe comes out of

    bool DirectionOpened(Direction direction) const;
    static Direction GetReverseDirection(Direction direction);
    // Takes no more taps (the board is solved).
    void SwitchOff();

    void OnPointerClick(engine::PointerEventData& eventData) override;
};
