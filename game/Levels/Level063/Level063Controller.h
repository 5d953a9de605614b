// Room 063: the symbol panel. It collects the symbols tapped on its buttons; the full code opens
// the door, a symbol that does not continue the code clears what was entered (itself included)
// with an error buzz. Its lamps show how many symbols of the code are in.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/Interaction/ProgressLights.h"

class Level063Button;

class Level063Controller : public ProgressLights {
    KH_COMPONENT(Level063Controller, ProgressLights)

public:
    std::vector<engine::Ref<Level063Button>> _buttons;  // every button of the panel
    std::string validPassword;                          // the code, symbol by symbol

    // One symbol entered: "Button" while the code goes on, "Error" and a clean start when it
    // does not, "Success" and the open door when it is complete.
    void Enter(const std::string& symb);
    const std::string& entered() const { return _currentPasswordBuilder; }

protected:
    int LitCount() const override { return static_cast<int>(_currentPasswordBuilder.size()); }

private:
    std::string _currentPasswordBuilder;  // the symbols entered so far
};
