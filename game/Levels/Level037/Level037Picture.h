// Room 037: the picture hanging crooked on one nail. A good shake of the phone knocks it off the
// wall: it slides down to the floor and uncovers what hangs behind it. It falls once.
#pragma once

#include "game/Interaction/ShakeBehaviour.h"

class Level037Picture : public ShakeBehaviour {
    KH_COMPONENT(Level037Picture, ShakeBehaviour)

public:
    static constexpr float FLOOR_Y = -1.187f;  // local y of the picture leaning on the floor
    static constexpr float FALL_TIME = 1;
    static constexpr float HELP_DELAY = 1;  // the walkthrough waits for the fall

protected:
    void OnShakeComplete() override;
};
