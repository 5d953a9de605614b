// Room 032: the code lock beside the door. A tap brings up the shared keyboard with this lock's
// code (the LevelKeyboardController on the same object carries it); the right code opens the
// room, and the lock's red "locked" lamp goes out.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class SpriteRenderer;
}
class LevelKeyboardController;

class Level032Keyboard : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level032Keyboard, engine::Behaviour)

public:
    static constexpr float HINT_FADE_TIME = 0.2f;

    engine::Ref<engine::SpriteRenderer> hint;  // the lamp that shows the lock is shut

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Named as the keyboard's success message in the template.
    void OnLockOpened();

private:
    // The lock beside it, or null with a warning: the template forgot it.
    LevelKeyboardController* Lock() const;
};
