// Room 040: the slider panel in front of the door and the four figures on the walls. Each
// figure is a card with four dots, one per slider, as high as that slider must stand; when the
// sliders show a figure's places it goes dark and stays so, in whatever order the figures are
// found. With all four dark the knobs stop, the panel slides up out of the doorway and the room
// opens.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine
class Level040Button;

class Level040Controller : public engine::Behaviour {
    KH_COMPONENT(Level040Controller, engine::Behaviour)

public:
    static constexpr int FIGURES = 4;
    static constexpr float DARK_ALPHA = 0.2f;  // a figure found
    static constexpr float FADE_TIME = 1;
    static constexpr float FIELD_UP_Y = 4;     // where the panel goes, out of the doorway
    static constexpr float FIELD_TIME = 1;

    std::vector<engine::Ref<Level040Button>> buttons;            // the four knobs, left to right
    std::vector<engine::Ref<engine::SpriteRenderer>> figures;    // the four figure cards
    std::vector<int> state = std::vector<int>(FIGURES, 0);       // 1 once a figure was shown
    // Each figure's places, knob by knob.
    std::vector<std::vector<int>> combinations{
        {5, 1, 0, 6}, {1, 6, 0, 5}, {4, 2, 1, 6}, {0, 6, 6, 0}};
    engine::Ref<engine::Transform> field;  // the panel (or its mount), slid up at the end
    std::vector<int> tmpIndexes = std::vector<int>(FIGURES, 0);  // the knobs' places, read

    // Darkens every figure the knobs now show, and opens the room once all four are dark.
    void Check();

private:
    bool _solved = false;
};
