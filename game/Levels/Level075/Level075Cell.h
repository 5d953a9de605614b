// Room 075: one cell of the digit board. It holds one digit (a child object with its value) and
// knows the digit it needs; the board's rings pass digits from cell to cell.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class Level075Cell : public engine::Behaviour {
    KH_COMPONENT(Level075Cell, engine::Behaviour)

public:
    static constexpr int ROOM = 75;

    engine::Ref<engine::GameObject> digit;  // the digit now in the cell, a child of it
    int digitValue = 0;                     // the value that digit shows
    int requiredValue = 0;                  // the value this cell needs

    bool Valid() const { return digitValue == requiredValue; }
    // Takes the digit over: it becomes a child of this cell where it stands in the scene, until
    // the ring brings it to the cell's centre.
    void TakeDigit(engine::GameObject* object, int value);
};
