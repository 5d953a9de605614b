// Whole-buffer effects: echo, a small room reverb and a DC blocker. With circular set, the
// buffer is treated as one period of a loop, so the effect's tail wraps into the head.
#pragma once

#include <vector>

#include "tools/sfx/Recipe.h"

namespace sfx {

void ApplyEcho(std::vector<double>& x, const Echo& echo, bool circular);

// Returns only the reverberated signal; spread shifts the delay lengths (a second channel).
std::vector<double> RoomWet(const std::vector<double>& x, const Room& room, bool circular,
                            int spread);

void RemoveDc(std::vector<double>& x, bool circular);

}  // namespace sfx
