// Writes rendered samples through libsndfile: 16-bit PCM WAV, or Ogg Vorbis for ".ogg".
#pragma once

#include <string>
#include <vector>

namespace sfx {

// channels holds one buffer per channel, all of one length. Writes to a temporary file
// beside path and renames it, so a failed run never leaves a half-written clip behind.
// Throws std::runtime_error naming the path.
void WriteAudio(const std::string& path, const std::vector<const std::vector<double>*>& channels);

}  // namespace sfx
