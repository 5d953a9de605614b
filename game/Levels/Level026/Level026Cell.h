// Room 026: a card of the pairs board. A tap turns it face up (it narrows to an edge, shows its
// face and widens again) and hands it to the board, which pairs it with the card waiting face up:
// a pair stays open for good, a mismatch turns back face down.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
class Level026Controller;

class Level026Cell : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level026Cell, engine::Behaviour)

public:
    static constexpr float EDGE_SCALE = 0.1f;    // the card's width, seen edge on
    static constexpr float TURN_TIME = 0.2f;     // to narrow, and to widen again
    static constexpr float WIDEN_DELAY = 0.25f;  // from the start of the turn
    static constexpr float HELP_DELAY = 0.5f;

    bool flipped = false;                     // face up, or on its way up or down
    engine::Ref<engine::GameObject> content;  // the face: the first child, hidden face down
    engine::Ref<Level026Controller> controller;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Turns face down again; takes taps once it is down.
    void FlipBack();
    // Paired: it stays face up and takes no more taps.
    void Open();
    // The picture on its face, or null when it has none.
    const engine::Sprite* Face() const;

protected:
    void Start() override;

private:
    // Narrows the card, sets its face shown or hidden at the edge, widens it again, then `done`.
    void Turn(bool faceUp, void (Level026Cell::*done)());
    void OnTurnedUp();
    void OnTurnedDown();
};
