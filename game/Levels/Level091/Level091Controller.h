// Room 091: the cabinet of boxes, only one of them open at a time, the paper note that pops up
// from one of them and away again, and the room's ending once the element panel is solved.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

class Level091Controller : public engine::Behaviour {
    KH_COMPONENT(Level091Controller, engine::Behaviour)

public:
    static constexpr int ROOM = 91;
    static constexpr float POPUP_TIME = 0.5f;
    static constexpr float POPUP_HIDDEN_Y = 5;  // local y of the note out of sight
    static constexpr float HELP_DELAY = 0.6f;
    static constexpr float PUNCH = -0.2f;  // the close button sinks and springs back
    static constexpr float PUNCH_TIME = 0.5f;
    static constexpr float PAPER_WAIT = 0.8f;  // the note goes before the door opens
    static constexpr float PLAIN_WAIT = 0.5f;

    std::vector<engine::Ref<engine::GameObject>> _boxes;  // the open view of each box
    engine::Ref<engine::GameObject> _paperPopupTransform;
    engine::Ref<engine::GameObject> _paperCloseButtonTransform;
    int32_t _openedBoxIndex = -1;  // none open

    // Bound to each box's front with its own index: that box opens, the others close.
    void OpenBox(int index);
    // Bound to the note in its box and to the note's close button.
    void ShowPaper();
    void HidePaper();
    // The room's ending: the note goes if it is up, the chime, the door.
    void Complete();

    // Punches a close button as it is pressed (the note's and the panel's).
    static void PunchButton(engine::GameObject* button);

private:
    engine::Routine Completion();
    bool _completing = false;
};
