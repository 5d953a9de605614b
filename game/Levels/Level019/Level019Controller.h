// Room 019: the picture hung over the door, cut into square sections that each turn a quarter
// at a tap. Once every section stands upright the picture shrinks into the little frame on the
// left wall, and the door behind it opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class LevelController;
class Level019Section;

class Level019Controller : public engine::Behaviour {
    KH_COMPONENT(Level019Controller, engine::Behaviour)

public:
    static constexpr float AWAY_TIME = 1;      // seconds of the shrink and the move
    static constexpr float AWAY_SCALE = 0.2f;  // the picture's size in the little frame
    static constexpr engine::Vec3 AWAY_POSITION{-1.72f, 0.58f, -0.1f};

    std::vector<engine::Ref<Level019Section>> sections;
    engine::Ref<LevelController> controller;  // the room's LevelController

    // After a turn: with every section upright, the picture goes and the room opens.
    void Check();
    // Whether every section stands upright.
    bool Solved() const;

private:
    bool _solved = false;  // the picture is on its way: a later turn's check does nothing
};
