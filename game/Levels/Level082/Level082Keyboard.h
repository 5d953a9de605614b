// Room 082: the power cover at the foot of the dial panel, a handle in a slot. Dragged down it
// creaks (the first time only); let go low enough in its slot it stays down for good, the power
// comes on with a crackle and the rings light up. Let go higher, it stays where it was left.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/Interaction/DragBehaviour.h"

namespace engine {
class GameObject;
}

class Level082Keyboard : public DragBehaviour {
    KH_COMPONENT(Level082Keyboard, DragBehaviour)

public:
    static constexpr int ROOM = 82;
    static constexpr float DOWN_Y = -0.2f;  // local y at or below which the cover counts as down

    std::vector<engine::Ref<engine::GameObject>> frames;  // shown once the cover is down
    bool soundPlayed = false;                             // the creak of the first drag

protected:
    void OnDrag(engine::Transform* target) override;
    void OnDragCompleted(engine::Transform* target) override;
};
