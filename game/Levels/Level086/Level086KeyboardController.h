// Room 086: the code lock beside the door, holding a bolt across it. A tap brings up the shared
// keyboard with this lock's code (the LevelKeyboardController on the same object carries it); the
// right code closes the keyboard and, a second later, the bolt slides out of the door and the room
// opens. Once the code is in, the lock takes no more taps: the keyboard does not come back over an
// opening door.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
}
class LevelKeyboardController;

class Level086KeyboardController : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level086KeyboardController, engine::Behaviour)

public:
    static constexpr int ROOM = 86;
    static constexpr float OPEN_WAIT = 1;  // after the keyboard closes, before the bolt moves
    static constexpr float TIP_TIME = 1;
    static constexpr float TIP_AWAY_X = 5;  // the bolt's local x once out of the door

    engine::Ref<engine::GameObject> _tip;  // the bolt that slides away

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Named as the keyboard's success message in the template.
    void OnLockOpened();
    bool Opened() const { return _opened; }

private:
    // The lock beside it, or null with a warning: the template forgot it.
    LevelKeyboardController* Lock() const;
    void SlideTip();

    bool _opened = false;  // the right code is in
};
