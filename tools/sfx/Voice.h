// One voice: a layer played once at a given pitch and gain, rendered into its own buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sfx/Recipe.h"

namespace sfx {

// Length of the voice in seconds, release and the longest partial included.
double VoiceDuration(const Layer& layer);

// freqScale multiplies every frequency of the layer (repeats, sequences, theme notes);
// seed drives the noise and the random modulators, so equal inputs give equal samples.
std::vector<double> RenderVoice(const Layer& layer, double freqScale, double gain,
                                std::uint64_t seed);

}  // namespace sfx
