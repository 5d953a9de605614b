// Room 065: the row of books on the shelf, pushed sideways by the finger. In the walkthrough,
// once pushed far enough to the left they slide on to the end of the shelf by themselves.
#pragma once

#include "game/Interaction/DragBehaviour.h"

class Level065Books : public DragBehaviour {
    KH_COMPONENT(Level065Books, DragBehaviour)

public:
    static constexpr float HELP_PUSH_X = -2.1f;  // this far left, the walkthrough takes over
    static constexpr float SLIDE_TIME = 0.5f;
    static constexpr float HELP_DELAY = 1.0f;

protected:
    void OnDrag(engine::Transform* target) override;
};
