// The main theme: a chord progression played by pad, bass and arpeggio with a seeded melody
// over it, rendered as one period of a seamless loop (note tails wrap into the beginning).
#pragma once

#include <vector>

#include "tools/sfx/Recipe.h"

namespace sfx {

struct StereoBuffer {
    std::vector<double> left;
    std::vector<double> right;
};

StereoBuffer RenderTheme(const ThemeRecipe& recipe);

}  // namespace sfx
