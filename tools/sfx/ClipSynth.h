// Turns a clip recipe into mono samples: layers and their repeats mixed, effects, trimmed,
// normalised to the recipe's peak and faded at both ends (or made periodic for loops).
#pragma once

#include <vector>

#include "tools/sfx/Recipe.h"

namespace sfx {

std::vector<double> RenderClip(const ClipRecipe& recipe);

// Scales the buffers together so that their highest absolute sample is at peakDb dBFS.
void Normalise(std::vector<std::vector<double>*> channels, double peakDb);

}  // namespace sfx
