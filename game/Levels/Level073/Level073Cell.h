// Room 073: one square of the light grid. A tap switches it on or off (a pip) and has the grid
// look at the whole pattern; while the grid is locked the tap does nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/EventInterfaces.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine
class Level073Minigame;

class Level073Cell : public engine::Behaviour, public engine::IPointerClickHandler {
    KH_COMPONENT(Level073Cell, engine::Behaviour)

public:
    static constexpr int ROOM = 73;

    bool required = false;                     // the pattern wants this square lit
    engine::Ref<Level073Minigame> controller;  // the grid

    // The square is as the pattern wants it: lit exactly when required.
    bool Valid() const { return _activated == required; }
    bool Activated() const { return _activated; }
    // Taps reach the square (once the grid has grown) or no more (the pattern is done).
    void TurnOn();
    void TurnOff();

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowState();

    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<engine::Collider2D> _collider;
    bool _activated = false;  // lit; the template may light a square from the start
};
