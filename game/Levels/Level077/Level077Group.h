// Room 077: a loose group of picture pieces, dragged about the board as one. A press lays it over
// the other groups; let go, each of its pieces looks for neighbours of other groups to join.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/Extra/Behaviours/ExtraDragBehaviour.h"

class Level077Controller;
class Level077Part;

class Level077Group : public Extra::Behaviours::ExtraDragBehaviour {
    KH_COMPONENT(Level077Group, Extra::Behaviours::ExtraDragBehaviour)

public:
    static constexpr int ROOM = 77;
    static constexpr float DEPTH_STEP = 0.01f;

    // Its pieces; the first one stands at the group's own origin and the others are laid out
    // around it as in the whole picture.
    std::vector<engine::Ref<Level077Part>> parts;
    engine::Ref<Level077Controller> controller;

    // Puts every piece after the first where it lies in the whole picture relative to the first.
    void Arrange();

protected:
    // The template's limits say where the centre of any piece may go on the board; a press turns
    // them into limits of the group's origin for the group's present shape.
    void OnStart() override;
    void OnPointerDownEvent() override;
    void OnPointerUpEvent() override;

private:
    void FitLimits();

    engine::Vec2 _pieceRangeX;
    engine::Vec2 _pieceRangeY;
};
