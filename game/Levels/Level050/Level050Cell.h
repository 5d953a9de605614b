// Room 050: one tile of the picture board. It shows a piece of the picture turned by a number
// of quarter turns; a tap hands it to the board, which selects it, turns it or swaps it with the
// tile selected before.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class Level050Controller;

class Level050Cell : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level050Cell, engine::Behaviour)

public:
    static constexpr float SELECTED_SCALE = 0.7f;
    static constexpr float SELECT_TIME = 0.3f;    // shrinking when picked
    static constexpr float DESELECT_TIME = 0.7f;  // growing back
    static constexpr float TURN_TIME = 0.5f;

    int rotationIndex = 0;                           // the tile's turn in quarter turns, 0 to 3
    std::shared_ptr<engine::Sprite> requiredSprite;  // the piece that belongs on this tile
    engine::Ref<engine::SpriteRenderer> renderer2d;  // the tile's picture, taken at the start
    engine::Ref<Level050Controller> controller;      // the board

    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Picked: shrinks, and the board takes taps again once it has.
    void Select();
    // Grows back; then the board checks the picture and takes taps again.
    void Deselect();
    // A quarter turn further (anticlockwise), the short way round.
    void Rotate();
    // Swaps pieces, turns included, with `target` once that one has shrunk too; both grow back.
    void Flip(Level050Cell* target);
    // The tile shows its own piece upright.
    bool Valid() const;

    // The index after one more quarter turn: 3 wraps round to 0.
    static int NextIndex(int index) { return index == 3 ? 0 : index + 1; }
    // The shown piece (null before the start, or with no renderer).
    std::shared_ptr<engine::Sprite> shownSprite() const;

protected:
    void Start() override;

private:
    // Stands at the turn of its index at once.
    void ApplyRotation();
};
