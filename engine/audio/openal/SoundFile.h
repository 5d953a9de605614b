// Reads a sound clip from disk through libsndfile (WAV, Ogg Vorbis, FLAC, ...) as 16-bit
// samples, or only its header when no device will ever play it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ClipInfo {
    double lengthSeconds = 0.0;
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;
};

struct SoundFile {
    ClipInfo info;
    std::vector<std::int16_t> samples;  // interleaved; empty when only the header was read

    // Mono and stereo only: that is what an OpenAL buffer holds without extensions.
    // On failure returns false and sets error to a message naming the path.
    bool Read(const std::string& path, bool headerOnly, std::string& error);
};

}  // namespace engine
