// Room 006: the code lock beside the door. A tap brings up the on-screen keyboard with this
// lock's code (the LevelKeyboardController on the same object carries it); the right code opens
// the room.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/input/EventInterfaces.h"

class LevelKeyboardController;

class Level006Keyboard : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level006Keyboard, engine::Behaviour)

public:
    static constexpr int ROOM = 6;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Named as the keyboard's success message in the template.
    void OnLockOpened();

protected:
    void Start() override;

private:
    // The lock beside it, or null with a warning: the template forgot it.
    LevelKeyboardController* Lock() const;
};
