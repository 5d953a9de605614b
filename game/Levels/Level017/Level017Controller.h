// Room 017: the order the door must be swiped away in. Each swipe is entered here; the right
// direction moves the count on, any other starts the order again (and does not count as its
// first step). The plaque beside the door shows the order, and lights its arrows as far as the
// player has come, so a swipe out of order is seen to start the order again.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Extra/Behaviours/MathHelper.h"

namespace engine {
class GameObject;
}

class Level017Controller : public engine::Behaviour {
    KH_COMPONENT(Level017Controller, engine::Behaviour)

public:
    using SwipeDirection = Extra::Behaviours::MathHelper::SwipeDirection;

    std::vector<SwipeDirection> requiredSequence{SwipeDirection::RIGHT, SwipeDirection::UP,
                                                 SwipeDirection::LEFT, SwipeDirection::DOWN,
                                                 SwipeDirection::RIGHT};
    int currentIndex = 0;  // how many swipes of the order are done
    // One light per step of the order, lit while that step is done; a plaque may have none.
    std::vector<engine::Ref<engine::GameObject>> progressLights;

    // Whether this swipe has just completed the whole order (the count is then back at 0).
    bool EnterDirection(SwipeDirection direction);

private:
    bool Advance(SwipeDirection direction);
    void ShowProgress(bool completed);
};
