// Room 074: one slot on a ring of the dial. It holds one figure (a child object, red square or
// green disc) and is marked with the figure it wants; the ring passes figures from slot to slot.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Levels/Level074/Level074Controller.h"

namespace engine {
class GameObject;
}

class Level074Position : public engine::Behaviour {
    KH_COMPONENT(Level074Position, engine::Behaviour)

public:
    using Type = Level074Controller::Type;

    Type currentType = Type::RED;            // the colour of the figure now in the slot
    Type requiredType = Type::RED;           // the colour the slot is marked for
    engine::Ref<engine::GameObject> figure;  // the figure now in the slot, a child of it

    bool Valid() const { return currentType == requiredType; }
    // Takes a figure over: it becomes a child of this slot where it stands, until the ring brings
    // it to the slot's centre.
    void TakeFigure(engine::GameObject* object, Type type);
};
