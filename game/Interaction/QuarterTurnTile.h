// A tile of a rotation panel that turns a quarter anticlockwise on each tap, through its own
// number of positions (four: a full turn; two: back and forth between 0 and 90 degrees). A tile
// takes no tap while it turns, other tiles turn meanwhile. Reaching its required position moves
// the walkthrough on; each finished turn is handed to the room (OnTurned), usually for its
// panel's check.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Collider2D;
}

class QuarterTurnTile : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(QuarterTurnTile, engine::Behaviour)

public:
    static constexpr float TURN_TIME = 0.4f;
    static constexpr float HELP_DELAY = 0.5f;  // the walkthrough's next frame after a right turn

    // The tile stands at its required position.
    bool Valid() const { return _rotation == _requiredRotation; }
    int Rotation() const { return _rotation; }
    // No more taps: the panel is solved.
    void TurnOff();

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    // The room's own start, after the tile has taken its start position and found its collider.
    virtual void OnStart() {}
    // A turn has ended (before the tile takes taps again).
    virtual void OnTurned() {}

    int _rotation = 0;          // the current position; the angle is 90 degrees a position
    int _degreesOfFreedom = 4;  // how many positions the tile goes round
    int _requiredRotation = 0;  // the solved position
    int _initilRotation = 0;    // the position it starts at
    bool _locked = false;       // a turn is running
    engine::Ref<engine::Collider2D> _collider;  // its own, found before its first frame

private:
    void Start() final;
    int Positions() const { return _degreesOfFreedom > 0 ? _degreesOfFreedom : 1; }
};
