// Room 054: the board of buttons and jumper wires over the door. The walk starts at any button
// and goes from button to button along the jumpers, lighting each; a jumper used twice, or a
// walk stuck with dark jumpers left elsewhere, resets the board with a buzz. With every jumper
// lit the board shrinks away and the room opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class Level054Button;
class Level054Jumper;

class Level054Field : public engine::Behaviour {
    KH_COMPONENT(Level054Field, engine::Behaviour)

public:
    static constexpr float SHRINK_TIME = 0.5f;  // the solved board goes
    static constexpr float SHAKE_TIME = 1;      // a reset rattles the board
    static constexpr float SHAKE_STRENGTH = 0.1f;
    static constexpr int SHAKE_VIBRATO = 10;
    static constexpr float SHAKE_RANDOMNESS = 90;

    engine::Ref<Level054Button> selectedButton;  // where the walk stands, or none
    std::vector<engine::Ref<Level054Button>> buttons;
    std::vector<engine::Ref<Level054Jumper>> jumpers;
    // A ring that sits on the button where the walk stands, so the player sees where to go on
    // from among the lit ones; hidden while no walk is on.
    engine::Ref<engine::GameObject> marker;

    // A tap on `button`: starts the walk there, or walks to it along a dark jumper, or resets
    // the board when the jumper is already lit. Other buttons are ignored.
    void SelectButton(Level054Button* button);
    // Every jumper of the board is lit (a board without jumpers is never done).
    bool AllLit() const;
    // The walk is stuck: opens the room when every jumper is lit, else resets.
    void Check();
    // Puts every button and jumper out and rattles the board; the walk starts again anywhere.
    void ResetField();
    bool solved() const { return _solved; }

protected:
    void Awake() override;

private:
    void MoveTo(Level054Button& button);

    engine::Vec3 _restPosition;
    bool _solved = false;
};
